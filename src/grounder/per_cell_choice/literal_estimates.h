#pragma once
// LITERAL_ESTIMATES: the size estimate and the not-complete flag of every
// literal of the body whose join is under way, by the literal's place in
// the conjunction. The join, common to all programs, makes its cells
// without them, yet each cell of this program chooses its lookup argument
// from them. The index preparation runs before the join of every
// semi-naive variant of a body, so it records them there and the cells
// read them back.
//
// A cell whose literal does not lie in the recorded body is the cell over
// an aggregate's auxiliary atom: size estimate 0 and not complete false,
// so it prefers the argument with the fewest distinct values. Only the
// addresses of the body's literals are kept, never a pointer that is
// followed, so a body that is gone leaves nothing to dangle.
#include <cstdint>
#include <vector>

#include "grounder/grounding_types.h"

class OrderedBody;

class LITERAL_ESTIMATES {
public:
    // Records the estimates of `body` under its current semi-naive variant.
    // `complete` holds the grounder's per-predicate complete flags.
    void record(OrderedBody const& body, bool const* complete);

    // The size estimate and the not-complete flag of `literal`.
    void of(NG_LITERAL const& literal, unsigned& size, bool& notComplete) const;

private:
    std::uintptr_t first = 0;        // address of the recorded body's first literal
    std::vector<unsigned> sizes;     // by place in the conjunction: size estimate
    std::vector<char> notComplete;   // by place in the conjunction: not-complete flag
};

// The estimates of the body being joined: written by the index preparation,
// read by the cells.
extern LITERAL_ESTIMATES literalEstimates;

// False for a facts-only predicate and a built-in; otherwise the predicate
// is still being derived unless it is complete.
bool isNotComplete(ATOM const& atom, bool const* complete);
