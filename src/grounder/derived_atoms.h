#pragma once
// Where every atom the rules derived is: a hash table beside the ordered
// sets of I, the increment and the next increment, so that the grounder's
// membership tests (is this instance true already, is it undefined, ...)
// cost one hash probe instead of ordered look-ups in several sets.
//
// An atom's place follows from the pass in which it entered a positive or
// an undefined part: passes are numbered on, one per semi-naive iteration,
// across all components. With `pass` the current pass and `merged` the
// last pass whose increment joined I:
//   in NF     when it entered in `pass`,
//   in Delta  when it entered in `pass` - 1 and that pass is not merged,
//   in I      when it entered in a merged pass.
// An atom that became true leaves the undefined parts when its true entry
// is merged (or at once, when both happen in NF). Records point to a stored
// copy that never moves: the true part's set node (nodes move between sets
// without being copied) or the ground-atom table's key.
#include <cstdint>
#include <vector>

#include "core/atom.h"
#include "core/zeroed_table.h"

//
// Layout: a record is 16 bytes, the atom's address with 16 bits of its
// hash in the address's unused top bits, and the two pass numbers. The hash
// bits reject almost every other atom met while probing without reading
// it, so a probe touches one cache line of the table in the common case.
class DERIVED_ATOMS {
public:
    static constexpr std::uint32_t NEVER = 0xFFFFFFFFu;

    struct RECORD {
        std::uint64_t tagged = 0;            // the stored atom's address, 16 hash bits on top; 0 for a free slot
        std::uint32_t positivePass = NEVER;  // pass in which it entered a true part
        std::uint32_t undefinedPass = NEVER; // pass in which it entered an undefined part, NEVER once it left

        ATOM const* atom() const { return reinterpret_cast<ATOM const*>(tagged & ADDRESS_MASK); }
        bool used() const { return tagged != 0; }
    };

    // The outcome of one probe: the atom's record, or the free slot where
    // it goes. Valid until the next insertion into the table.
    struct PROBE {
        RECORD* slot = nullptr;
        std::uint64_t tag = 0;  // the hash bits of the probed atom, in place
        bool found() const { return slot && slot->used(); }
        RECORD const* record() const { return found() ? slot : nullptr; }
    };

    // The record of an atom equal to `atom`, or null.
    RECORD const* find(ATOM const& atom) const;
    // Probes for `atom` and makes room for one insertion first, so that the
    // free slot it answers can take the atom (`claim`) without a second probe.
    PROBE probe(ATOM const& atom);
    // Fills the free slot of `probe` with `stored` (equal to the probed
    // atom; a copy that never moves) and answers its record. A found
    // record is answered as it is.
    RECORD& claim(PROBE const& probe, ATOM const& stored);
    // The record of `stored`'s atom, made when missing (pointing to `stored`).
    RECORD& record(ATOM const& stored) { return claim(probe(stored), stored); }

    void clear();
    // Every atom leaves the undefined parts (before they are rebuilt).
    void clearUndefined();

    std::uint32_t pass = 1;    // the current pass
    std::uint32_t merged = 0;  // the last pass merged into I

    bool inIPositive(RECORD const* r) const { return r && r->positivePass <= merged; }
    bool inDeltaPositive(RECORD const* r) const { return r && r->positivePass + 1 == pass && r->positivePass > merged; }
    bool inNFPositive(RECORD const* r) const { return r && r->positivePass == pass; }
    bool inIUndefined(RECORD const* r) const { return r && r->undefinedPass <= merged && !inIPositive(r); }
    bool inDeltaUndefined(RECORD const* r) const {
        return r && r->undefinedPass + 1 == pass && r->undefinedPass > merged;
    }
    bool inNFUndefined(RECORD const* r) const { return r && r->undefinedPass == pass; }

    // Hash of an atom from its predicate and its argument terms as they are
    // (kind and index): equal atoms have equal terms, so no table is read.
    static std::uint64_t hashOf(ATOM const& atom);
    static bool same(ATOM const& a, ATOM const& b);

private:
    static constexpr std::uint64_t ADDRESS_MASK = (std::uint64_t{1} << 48) - 1;
    static std::uint64_t tagOf(std::uint64_t hash) { return (hash >> 48) << 48; }

    std::size_t homeOf(std::uint64_t hash) const;  // the first slot probed for `hash`
    std::size_t nextSlot(std::size_t at) const { return at + 1 == slots_.size() ? 0 : at + 1; }
    std::size_t slotOf(ATOM const& atom, std::uint64_t hash) const;
    void grow();

    ZEROED_TABLE<RECORD> slots_;  // open addressing, any number of slots; all-zero records are free
    std::size_t used_ = 0;
};
