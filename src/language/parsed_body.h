#pragma once
// A body (or an aggregate's conjunction) as the parser collects it.
#include <memory>

#include "language/nonground_types.h"

struct ParsedBody {
    NonGroundBody literals;  // in order, positives first, each literal once per sign
    bool refused = false;    // a literal was refused (a nested aggregate): the statement is not stored
};

// Adds a literal unless an equal one of the same sign is there; a refused
// literal (null) marks the body refused.
inline void AddBodyLiteral(ParsedBody& body, std::unique_ptr<NonGroundLiteral> literal) {
    if (literal)
        body.literals.addUnique(*literal);
    else
        body.refused = true;
}
