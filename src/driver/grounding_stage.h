#pragma once
// The grounding stage of a run: from the rewritten program to the ground
// program the search starts from. It grounds (with the propositional
// converter when the program is already ground, with the grounder
// otherwise), prints the ground listings asked for, applies the cost bound
// to the weak constraints grounding found violated, freezes the ground-atom
// table, and ends the run itself for "--depgraph", "-instantiate" and a
// grounding that proved that no answer set exists.
#include "core/cost.h"

// Statistics of the driver, called where the run prints them (with
// "-stats"); either may be null.
struct GROUNDING_STAGE_HOOKS {
    void (*statisticsAfterGrounding)() = nullptr;  // after the ground-atom table is frozen
    void (*finalStatistics)() = nullptr;           // before a run without search ends
};

// What the search needs from grounding.
struct GROUNDING_OUTCOME {
    COST bound;         // the cost bound per level; all bits set: no bound
    COST violatedCost;  // the cost of the weak constraints already violated
};

// Runs the stage. `builtinsFound` is basic rewriting's finding that some
// body holds a built-in literal. Returns only when the search is to run;
// every other end goes through SafeExit (or, for "--depgraph", EndRun with
// status 0, which settles no pending answer).
GROUNDING_OUTCOME RunGroundingStage(bool builtinsFound, GROUNDING_STAGE_HOOKS const& hooks = {});
