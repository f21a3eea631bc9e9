/*
 * Keeps one atom set per predicate index in a vector that grows on demand. Lookups through the
 * const forms never grow it and answer one shared empty set past its end, while `add` and the
 * non-const index first extend it to reach the predicate. `printCensored` walks the sets in
 * predicate order, applying the hidden flags and the name filters, and threads a separator flag so
 * that output from several calls joins into one comma-separated list.
 */
#include "core/atom_set.h"

#include <cstring>
#include <ostream>

#include "core/options.h"
#include "core/program.h"

ATOMSET const& VATOMSET::emptySet() {
    static ATOMSET const empty;
    return empty;
}

ATOMSET const& VATOMSET::operator[](std::size_t i) const { return i < sets_.size() ? sets_[i] : emptySet(); }

ATOMSET& VATOMSET::operator[](std::size_t i) {
    // Index 4 on a vector of two sets grows it to five.
    if (i >= sets_.size()) sets_.resize(i + 1);
    return sets_[i];
}

void VATOMSET::find(ATOM const& atom, ATOMSET::FIND_RESULT& range) const {
    ATOMSET const& set = (*this)[atom.getPredicate()];
    range.name = &ATOM::Predicates.getItem(atom.getPredicate());
    range.predicate = atom.getPredicate();
    range.end = set.end();
    range.current = set.begin();
    while (range.current != range.end && range.current->getPredicate() != range.predicate) ++range.current;
}

bool VATOMSET::contains(ATOM const& atom) const {
    // Membership tests never grow the vector.
    if (atom.getPredicate() >= sets_.size()) return false;
    ATOMSET const& set = sets_[atom.getPredicate()];
    return set.find(atom) != set.end();
}

void VATOMSET::expand() const {
    if (sets_.size() < ATOM::Predicates.size()) sets_.resize(ATOM::Predicates.size());
}

void VATOMSET::add(ATOM const& atom) {
    expand();
    (*this)[atom.getPredicate()].insert(atom);
}

void VATOMSET::add(ATOM&& atom) {
    expand();
    // The predicate index is read before the atom is handed over by move.
    unsigned predicate = atom.getPredicate();
    (*this)[predicate].insert(std::move(atom));
}

std::size_t VATOMSET::countAtoms() const {
    std::size_t n = 0;
    for (ATOMSET const& set : sets_) n += set.size();
    return n;
}

namespace {

// The filters of "-filter=" (a predicate with its true negation) and
// "-pfilter=" (positive atoms only); no filter admits everything.
bool passesFilters(char const* name) {
    if (PredFilter.empty() && PredPFilter.empty()) return true;
    // True negation "-on" is admitted by "on" in the "-filter=" set, but the "-pfilter=" set
    // admits only positive names.
    char const* positive = name[0] == '-' ? name + 1 : name;
    if (PredFilter.count(positive)) return true;
    return name[0] != '-' && PredPFilter.count(name);
}

}  // namespace

bool VATOMSET::printCensored(std::ostream& out, bool separatorDue) const {
    for (ATOMSET const& set : sets_) {
        for (ATOM const& atom : set) {
            if (ATOM::Predicates.hidden[atom.getPredicate()]) continue;
            if (!passesFilters(atom.getName())) continue;
            // The flag comes in from the caller, so a list begun by an earlier call continues with
            // ", " before this call's first atom.
            if (separatorDue) out << ", ";
            separatorDue = true;
            if (ObjectsExist)
                atom.printWithoutObjectID(out);
            else
                out << atom;
        }
    }
    return separatorDue;
}
