#pragma once
// The cost of weak constraints known to be violated before any search, and
// the cost bound that ends the run when that cost already exceeds it.
#include <cstddef>
#include <vector>

#include "core/cost.h"
#include "core/gatom.h"
#include "core/literal.h"
#include "core/rule.h"

// Adds to `cost`, level by level and in order, the weights of the weak
// constraints in `weak` that `counts` accepts (all of them when it is
// null), and returns how many it added. Ends the run with status 1 and no
// message as soon as `cost` exceeds `bound`, and with a message when a
// level's sum no longer fits a cost value below "no bound" (sums are taken
// in 64 bits, never wrapped).
std::size_t AddViolatedWeights(COST& cost, COST const& bound,
                               std::vector<TWEAKCONSTRAINT<TLITERAL<GATOM>>> const& weak,
                               bool (*counts)(TWEAKCONSTRAINT<TLITERAL<GATOM>> const&) = nullptr);
