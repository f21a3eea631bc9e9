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

class DERIVED_ATOMS {
public:
    static constexpr std::uint32_t NEVER = 0xFFFFFFFFu;

    struct RECORD {
        ATOM const* atom = nullptr;          // a stored copy of the atom; null for an unused slot
        std::uint32_t hash = 0;
        std::uint32_t positivePass = NEVER;  // pass in which it entered a true part
        std::uint32_t undefinedPass = NEVER; // pass in which it entered an undefined part, NEVER once it left
    };

    // The record of an atom equal to `atom`, or null.
    RECORD const* find(ATOM const& atom) const;
    // The record of `stored`'s atom, made when missing (pointing to `stored`).
    RECORD& record(ATOM const& stored);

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

    static std::uint32_t hashOf(ATOM const& atom);
    static bool same(ATOM const& a, ATOM const& b);

private:
    std::size_t slotOf(ATOM const& atom, std::uint32_t hash) const;
    void grow();

    std::vector<RECORD> slots_;  // open addressing, power-of-two many
    std::size_t used_ = 0;
};
