#pragma once
// A body (or an aggregate's conjunction) as the parser collects it.
#include <memory>
#include <unordered_set>

#include "core/atom.h"
#include "language/nonground_types.h"

struct ParsedBody {
    NonGroundBody literals;  // in order, positives first, each literal once per sign
    bool refused = false;    // a literal was refused (a nested aggregate): the statement is not stored
    // The atoms of `literals` by sign (0 positive, 1 negative), so that a
    // repeated literal is found without scanning the body: a long body is
    // read in time that grows with its length.
    std::unordered_set<ATOM, ATOM_hasher> seen[2];
};

// Adds a literal unless an equal one of the same sign is there; a refused
// literal (null) marks the body refused.
inline void AddBodyLiteral(ParsedBody& body, std::unique_ptr<NonGroundLiteral> literal) {
    if (!literal) {
        body.refused = true;
        return;
    }
    if (body.seen[literal->negative ? 1 : 0].insert(literal->atom).second) body.literals.add(*literal);
}
