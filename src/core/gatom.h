#pragma once
// Ground atoms. Once grounding starts every ground atom gets a dense number,
// and everything downstream refers to it by that number only. The global
// table maps each ground `ATOM` to its number and back; numbers are handed
// out from 0 in order of first interning and never change. After grounding
// the driver freezes the table: interning a known atom still answers its
// number, a new atom is the internal error "freeze violation".
//
// Ordered containers of ground atoms run from the highest number down: a
// ground atom orders before another when its number is larger.
#include <iosfwd>
#include <unordered_map>
#include <vector>

#include "core/atom.h"
#include "core/atom_set_memory.h"

class GATOM {
public:
    using TABLE = std::unordered_map<ATOM, unsigned, ATOM_hasher, std::equal_to<ATOM>,
                                     ATOM_NODE_ALLOCATOR<std::pair<ATOM const, unsigned>>>;
    using ENTRY = TABLE::value_type;  // (atom, number)

    // Both tables are made once and never freed (the process ends right
    // after the run); they stay reachable through these references.
    static TABLE& h2iTable;                   // every ground atom with its number; owns the atoms
    static std::vector<ENTRY const*>& i2hTable;  // entry i is the table entry of number i
    static bool frozen;                      // set after grounding; no new ground atom from then on

    // Empties and unfreezes the table: numbering starts again from 0, and
    // every number handed out before is meaningless.
    static void reset();

    unsigned index = 0;  // the ground atom's number

    GATOM() = default;
    explicit GATOM(unsigned number) : index(number) {}

    // Interns `atom` (a deep copy is kept by the table when it is new) and
    // takes its number. Ends the run with "freeze violation" for a new atom
    // while the table is frozen.
    explicit GATOM(ATOM const& atom);

    ATOM const& getAtom() const { return i2hTable[index]->first; }
    static unsigned count() { return static_cast<unsigned>(i2hTable.size()); }

    friend bool operator==(GATOM a, GATOM b) { return a.index == b.index; }
    friend bool operator!=(GATOM a, GATOM b) { return a.index != b.index; }
    // Reversed: larger numbers first.
    friend bool operator<(GATOM a, GATOM b) { return a.index > b.index; }
};

// Prints the ground atom's `ATOM`.
std::ostream& operator<<(std::ostream& out, GATOM atom);
