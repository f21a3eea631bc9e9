/*
 * Implements the three index kinds. The base keeps one table per argument and the built flags,
 * INDEX_ON_I adds the undefined part of I, and INDEX_ON_I_DELTANF adds the increment's two parts.
 * clearMultiMapElements and clear each empty their own level's tables and call the level above, so
 * one call on the most derived kind covers all levels. Printing writes only the non-empty argument
 * tables.
 */
#include "grounder/index_type.h"

#include <ostream>

#include "core/atom.h"

void INDICES::print(std::ostream& out) const {
    for (std::size_t argument = 0; argument < size(); ++argument) {
        INDEX_TABLE const& table = (*this)[argument];
        // Empty argument tables are skipped, and each printed table lists its entries key by key.
        if (table.empty()) continue;
        out << "  --- Parameter " << argument << ": " << '\n';
        table.forEach([&](TERM const& key, ATOM const& atom) {
            out << "          --- --- Term " << key << " Instance " << atom << '\n';
        });
        out << '\n';
    }
}

// One table and one false flag per argument.
INDEX_TYPE::INDEX_TYPE(unsigned p, unsigned a) : predicate(p), arity(a), tables(a), built(a, false) {}

INDEX_TYPE::~INDEX_TYPE() = default;

void INDEX_TYPE::insert(unsigned argument, TERM const& key, ATOMSET::const_iterator entry) {
    tables[argument].insert(key, entry);
}

void INDEX_TYPE::clearMultiMapElements() {
    for (INDEX_TABLE& table : tables) table.clear();
}

void INDEX_TYPE::clear() {
    // built keeps arity entries, all false, while the tables vector is emptied.
    built.assign(arity, false);
    tables.clear();
}

void INDEX_TYPE::print(std::ostream& out) const {
    out << "predicate " << ATOM::Predicates.getName(predicate) << '\n';
    tables.print(out);
}

void INDEX_EDB::print(std::ostream& out) const {
    out << "Indices on EDB for ";
    INDEX_TYPE::print(out);
}

INDEX_ON_I::INDEX_ON_I(unsigned p, unsigned a) : INDEX_TYPE(p, a), undefTables(a) {}

void INDEX_ON_I::clearMultiMapElements() {
    INDEX_TYPE::clearMultiMapElements();
    // The base empties the true part; this level then empties the undefined part.
    for (INDEX_TABLE& table : undefTables) table.clear();
}

void INDEX_ON_I::clear() {
    INDEX_TYPE::clear();
    undefTables.clear();
}

void INDEX_ON_I::print(std::ostream& out) const {
    char const* name = ATOM::Predicates.getName(predicate);
    out << "Indices on Positive part of I for " << "predicate " << name << '\n';
    tables.print(out);
    out << "Indices on Undefined part of I for predicate " << name << '\n';
    undefTables.print(out);
}

INDEX_ON_I_DELTANF::INDEX_ON_I_DELTANF(unsigned p, unsigned a) : INDEX_ON_I(p, a), deltaTables(a), deltaUndefTables(a) {}

void INDEX_ON_I_DELTANF::clearDelta() {
    for (INDEX_TABLE& table : deltaTables) table.clear();
    for (INDEX_TABLE& table : deltaUndefTables) table.clear();
}

void INDEX_ON_I_DELTANF::clearMultiMapElements() {
    INDEX_ON_I::clearMultiMapElements();
    clearDelta();
}

void INDEX_ON_I_DELTANF::clear() {
    INDEX_ON_I::clear();
    deltaTables.clear();
    deltaUndefTables.clear();
}

void INDEX_ON_I_DELTANF::print(std::ostream& out) const {
    INDEX_ON_I::print(out);
    char const* name = ATOM::Predicates.getName(predicate);
    out << "Indices on Positive part of Delta for " << name << '\n';
    deltaTables.print(out);
    out << "Indices on Undefined part of Delta for  " << name << '\n';
    deltaUndefTables.print(out);
    out << '\n';
}
