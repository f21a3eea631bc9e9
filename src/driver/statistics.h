#pragma once
// The statistics of "-stats" and "-stats++" on the standard error stream:
// after grounding the options in force and the size of the ground program
// (with "-stats++" also what a full grounding would have cost), at the end
// the phase times and the model generator's counters and timers.
#include <vector>

#include "core/literal.h"
#include "core/predicate_names.h"
#include "core/rule.h"
#include "generator/model_generator.h"

void PrintStatisticsAfterGrounding();

// `generator` is null when the run ended without a search.
void PrintFinalStatistics(MODEL_GENERATOR const* generator);

// Estimates over the residual Herbrand universe of `U` elements. All are
// unsigned 32-bit sums of powers of `U` that wrap around on overflow, like
// the counters they are printed beside.
//
// U^arity summed over the predicates of `type` (the built-ins are skipped).
unsigned tallyGroundAtoms(PREDICATE_NAMES::TYPE type, unsigned U);
// U^v summed over the rules, v the distinct variables of a rule outside its
// aggregate literals.
unsigned tallyGroundRules(std::vector<TRULE<ATOM, TLITERAL<ATOM>>> const& rules, unsigned U);
// The same over the constraints' bodies.
unsigned tallyGroundConstraints(std::vector<TCONSTRAINT<TLITERAL<ATOM>>> const& constraints, unsigned U);
// Head atoms plus body literals of the ground program, each aggregate
// literal also counting the elements of its ground set.
unsigned tallyStructuralSize(std::vector<GRULE> const& rules, std::vector<GCONSTRAINT> const& constraints,
                             std::vector<GWEAKCONSTRAINT> const& weakConstraints);
