#pragma once
// The counters the model generator keeps per ground rule, in one flat array
// beside the rule records (entry r belongs to rule r).
//
// Propagation walks an atom's occurrence lists and for each rule tests and
// changes a few of these counters; a 16-byte entry puts all of them in one
// quarter of a cache line, where the rule record (with its owned head and
// body) would cost a line of its own for each test. Every change during the
// search is on the generator's counter trail, so the array must not be
// resized while a search runs.
#include <cstdint>

struct RULE_COUNTERS {
    std::uint16_t satisfied = 0;         // SATISFACTION bits
    std::uint16_t undefinedHead = 0;     // head atoms neither true nor false
    std::uint16_t undefinedPosBody = 0;  // positive body literals not yet true (undefined or must-be-true)
    std::uint16_t undefinedNegBody = 0;  // negative body literals whose atom is undefined
    std::uint16_t mbtHead = 0;           // head atoms that are must-be-true
    std::uint16_t mbtPosBody = 0;        // positive body atoms that are must-be-true
    std::uint16_t supportedHead = 0;     // 1-based head position of the only true head atom, 0 = none
    std::uint16_t unused = 0;            // pads the entry to 16 bytes
};
