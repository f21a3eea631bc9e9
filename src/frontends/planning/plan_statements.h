#pragma once
// What the planning parser does with each kind of statement and
// declaration once it is read: the checks of its language and the records
// it stores through `processRule` and `processDecl`. Null lists are absent
// parts. The caller keeps ownership of its arguments.
#include <string>

#include "frontends/planning/plan_records.h"

void storeDeclaration(KATOM const& atom, KLITERALS const* requires_);
void storeDeclarationWithCosts(KATOM const& atom, KLITERALS const* requires_, std::string const& costs,
                               KLITERALS const* where);
void storeNonexecutable(KLITERALS const* list, KLITERALS const* ifs, KLITERALS const* afters);
void storeExecutable(KATOM const& atom, KLITERALS const* ifs, KLITERALS const* afters);
void storeInertial(KLITERALS const* list, KLITERALS const* ifs, KLITERALS const* afters);
void storeTotal(KATOM const& atom, KLITERALS const* ifs, KLITERALS const* afters);
void storeDefault(KLITERALS const* list);
void storeNoConcurrency();
void storeSecurePlan();

// Makes `literals` (null: an empty goal) the goal, warning when it replaces
// an earlier one; `length` is the plan length written with it, -1 for none.
void setGoal(KLITERALS const* literals, int length);
