#pragma once
// Security of plans: a plan is secure when every development of the world
// that the action description allows for exactly its actions is executable
// and reaches the goal. The test builds a check program from the ground
// program, with the plan's actions fixed, and asks a second model
// generator whether some development fails.
#include <vector>

#include "core/ground_interpretation.h"
#include "core/literal.h"
#include "core/rule.h"

using PLAN_GRULES = std::vector<TRULE<GATOM, TLITERAL<GATOM>>>;
using PLAN_GCONSTRAINTS = std::vector<TCONSTRAINT<TLITERAL<GATOM>>>;

// Whether the plan of `model` passes the test of `method` (0 or 1) over
// the ground program; results are cached per method and plan.
bool checkPlan(GINTERPRET const& model, PLAN_GRULES const& rules, PLAN_GCONSTRAINTS const& constraints,
               int method);

// Whether the ground program has no answer set.
bool executeCheck(PLAN_GRULES& rules, PLAN_GCONSTRAINTS& constraints);

// The plan of `model`: 1 for every true action atom.
GATOMSET planOf(GINTERPRET const& model);
