#pragma once
// One node of the search on the generator's explicit node stack: the
// node's candidate list (with heuristics) or rule cursor (without), the PT
// it branches on, and what it needs to go on after a branch. Nodes are
// reused from one search path to the next, so a candidate list keeps its
// storage.
#include <cstddef>

#include "generator/heuristic_pt.h"
#include "generator/model_generator.h"
#include "generator/pt_cursor.h"

struct MODEL_GENERATOR::SEARCH_NODE {
    explicit SEARCH_NODE(MODEL_GENERATOR* generator) : candidates(generator, nullptr, 1), cursor(generator, nullptr) {}

    HeuristicPT candidates;       // with heuristics: the looked-ahead PTs
    PT cursor;                    // without heuristics: the rule cursor
    TLITERAL<GATOM> literal;      // the PT being branched on
    bool literalFirst = true;     // its own branch first (else its complement)
    bool counted = false;         // an internal choice point was counted for the node
    bool negativeFallback = false;  // "--pospts": negative PTs joined in (see nextPT)
    std::size_t chosenLength = 0;   // chosen atoms before the branch being explored
};
