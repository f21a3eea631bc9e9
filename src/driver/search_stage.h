#pragma once
// The end of the run after grounding: the search for answer sets (or the
// deterministic consequences, or the well-founded model), the run without
// a search when grounding left no rule, the optimum follow-up under weak
// constraints, and the exit.
#include "core/cost.h"
#include "generator/model_generator.h"

// What the earlier stages of the run hand over.
struct SEARCH_STAGE_INPUT {
    ModelCallback callback = nullptr;       // the model callback of the reasoning mode or front-end
    ModelCallback checkCallback = nullptr;  // the front-end's check callback
    bool aggregatesFound = false;           // basic rewriting met an aggregate literal
    COST bound;                             // per level the cost bound (all bits set: none)
    COST violatedCost;                      // per level the weights of the weak constraints grounding found violated
    // Hooks of other parts of the run; null when absent.
    void (*afterGrounding)() = nullptr;                             // the front-end's hook after grounding
    void (*sqlPrint)(INTERPRET const*) = nullptr;                   // the SQL front-end's printing without a search
    void (*finalStatistics)(MODEL_GENERATOR const*) = nullptr;      // the final statistics ("-stats")
};

// Runs the stage and ends the run through the exit routine. Expects the
// ground containers filled, the ground-atom table frozen and
// GINTERPRET::SIZE / GATOMSET::SIZE set.
[[noreturn]] void RunSearchStage(SEARCH_STAGE_INPUT const& input);
