#pragma once
// One argument's table of an argument index: from a key term to the stored
// atoms that hold it at that argument. Each key has a chain of entries in
// insertion order; an entry is the position of the atom in its set. Keys
// live in an open-addressing table, entries in one flat array, so a table
// allocates only when it grows and a look-up costs one hash probe.
//
// Entries are never moved: a cursor may hold an entry number while the
// table is read. Removing an entry unlinks it from its chain; the slot of
// the entry array stays unused until the table is cleared. An entry is
// 8 bytes: the atom's position (a 4-byte node number) and the chain link,
// in two arrays.
#include <cstdint>
#include <vector>

#include "core/atom_set.h"

class INDEX_TABLE {
public:
    static constexpr std::uint32_t NONE = 0xFFFFFFFFu;

    // The first entry with `key`, NONE when there is none.
    std::uint32_t find(TERM const& key) const;
    std::uint32_t next(std::uint32_t entry) const { return next_[entry]; }
    ATOMSET::const_iterator atomOf(std::uint32_t entry) const { return atoms_[entry]; }

    void insert(TERM const& key, ATOMSET::const_iterator atom);
    // Unlinks the entry of `atom` under `key`; false when there is none.
    bool remove(TERM const& key, ATOMSET::const_iterator atom);
    void clear();
    bool empty() const { return keys_ == 0; }

    // Calls each(key, atom) for every entry, key by key.
    template <class F>
    void forEach(F&& each) const {
        for (SLOT const& slot : slots_)
            if (slot.key.kind != FREE)
                for (std::uint32_t e = slot.head; e != NONE; e = next_[e]) each(slot.key, *atoms_[e]);
    }

private:
    static constexpr std::int32_t FREE = -1;  // key kind of an unused slot

    struct SLOT {
        TERM key{FREE, 0};
        std::uint32_t head = NONE;  // first entry of the chain
        std::uint32_t tail = NONE;  // last entry, where new ones are linked
    };

    std::size_t slotOf(TERM const& key) const;  // the slot of `key`, or the free slot where it would go
    void grow();

    std::vector<SLOT> slots_;      // power-of-two many, or none
    // Every entry inserted since the last clear, by entry number.
    std::vector<ATOMSET::const_iterator> atoms_;  // the atom's position in its set
    std::vector<std::uint32_t> next_;             // next entry with the same key, NONE at the end of the chain
    std::uint32_t keys_ = 0;       // used slots
};
