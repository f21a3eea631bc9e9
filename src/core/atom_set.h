#pragma once
// Non-ground atom collections kept per predicate: the facts, the
// interpretation left by grounding, the grounder's increments.
#include <cstddef>
#include <iosfwd>
#include <set>
#include <vector>

#include "core/atom.h"
#include "core/atom_set_memory.h"

// An ordered set of atoms (order of `ATOM::compare`); it holds the atoms of
// one predicate. Its nodes come from the atom node pools.
class ATOMSET : public std::set<ATOM, std::less<ATOM>, ATOM_NODE_ALLOCATOR<ATOM>> {
public:
    using std::set<ATOM, std::less<ATOM>, ATOM_NODE_ALLOCATOR<ATOM>>::set;

    // A forward range over the atoms of one predicate in one set; used up
    // when `current` reaches `end`. Advancing past the last atom of the
    // predicate jumps to `end`.
    struct FIND_RESULT {
        NAMES_ITEM const* name = nullptr;  // the predicate the range is about
        unsigned predicate = 0;            // its index (the name's predicate, compared in place of the text)
        const_iterator current;            // the next atom to visit, or end
        const_iterator end;                // end of the set

        bool atEnd() const { return current == end; }
        ATOM const& operator*() const { return *current; }
        ATOM const* operator->() const { return &*current; }
        void advance() {
            if (current == end) return;
            ++current;
            if (current != end && current->getPredicate() != predicate) current = end;
        }
    };
};

// One `ATOMSET` per predicate index. It may be shorter than the predicate
// table: a missing set means the predicate has no atoms. The sets are
// mutable even through a const collection so that `expand` may grow it.
class VATOMSET {
public:
    using iterator = std::vector<ATOMSET>::iterator;
    using const_iterator = std::vector<ATOMSET>::const_iterator;

    // Fills `range` with the atoms of the atom's predicate (an empty range,
    // over one shared empty set, when the index is beyond the vector; the
    // vector does not grow).
    void find(ATOM const& atom, ATOMSET::FIND_RESULT& range) const;

    // Whether an equal atom is in its predicate's set; false beyond the vector.
    bool contains(ATOM const& atom) const;

    // Appends empty sets until there is one per predicate; never shrinks.
    void expand() const;

    // `expand`, then inserts a copy of `atom` (nothing when an equal atom is there).
    void add(ATOM const& atom);
    void add(ATOM&& atom);

    // Prints the atoms that may be shown ("-filter=", "-pfilter=", hidden
    // names), separated by ", ", in predicate order then atom order; without
    // the object argument when objects exist. Returns whether a separator is
    // due before the next item (`separatorDue`, or an atom was printed).
    bool printCensored(std::ostream& out, bool separatorDue) const;

    std::size_t size() const { return sets_.size(); }
    bool empty() const { return sets_.empty(); }
    // The set of predicate `i`; the const form answers an empty set beyond
    // the vector, the other form grows the vector to reach `i`.
    ATOMSET const& operator[](std::size_t i) const;
    ATOMSET& operator[](std::size_t i);

    iterator begin() { return sets_.begin(); }
    iterator end() { return sets_.end(); }
    const_iterator begin() const { return sets_.begin(); }
    const_iterator end() const { return sets_.end(); }

    // Number of atoms over all predicates.
    std::size_t countAtoms() const;
    void clear() { sets_.clear(); }

private:
    static ATOMSET const& emptySet();

    mutable std::vector<ATOMSET> sets_;  // element i: the atoms of predicate i
};

// A non-ground interpretation.
struct INTERPRET {
    VATOMSET positive;   // atoms known to be true
    VATOMSET undefined;  // atoms neither known true nor known false
};
