/*
 * Keeps the global ground-atom numbering: the hash table maps each atom to its number, and the
 * vector maps each number back to its table entry.
 */
#include "core/gatom.h"

#include <ostream>

#include "core/internal_error.h"

GATOM::TABLE& GATOM::h2iTable = *new GATOM::TABLE;
std::vector<GATOM::ENTRY const*>& GATOM::i2hTable = *new std::vector<GATOM::ENTRY const*>;
bool GATOM::frozen = false;

void GATOM::reset() {
    i2hTable.clear();
    h2iTable.clear();
    frozen = false;
}

GATOM::GATOM(ATOM const& atom) {
    // Look up first: the copy the table keeps is made only for a new atom.
    auto found = h2iTable.find(atom);
    if (found != h2iTable.end()) {
        index = found->second;
        return;
    }
    // The size before insertion is the next free number, so the n-th new atom gets n - 1. The
    // stored entry pointer stays valid because hash-table nodes never move.
    index = static_cast<unsigned>(h2iTable.size());
    auto inserted = h2iTable.emplace(atom, index).first;
    i2hTable.push_back(&*inserted);
    if (frozen) InternalError("freeze violation");
}

std::ostream& operator<<(std::ostream& out, GATOM atom) { return out << atom.getAtom(); }
