#pragma once
// Clauses as written in the program (with their variables), for the
// grounder's messages and its per-clause trace.
#include <iosfwd>

#include "grounder/grounding_types.h"

// Head atoms joined by " v ", then " :- " and the body when there is one, ".".
void printRuleAsWritten(std::ostream& out, NG_RULE const& rule);
// ":- ", the body, ".".
void printConstraintAsWritten(std::ostream& out, NG_CONSTRAINT const& constraint);
// ":~ ", the body, ". [", the weight, ":", the level, "]": a variable as
// "_" and its number, an integer weight in whole units, an integer level
// as it is, any other term as nothing.
void printWeakConstraintAsWritten(std::ostream& out, NG_WEAKCONSTRAINT const& weakConstraint);

// Overloads for the templates that report any kind of clause.
inline void printClauseAsWritten(std::ostream& out, NG_RULE const& rule) { printRuleAsWritten(out, rule); }
inline void printClauseAsWritten(std::ostream& out, NG_CONSTRAINT const& constraint) {
    printConstraintAsWritten(out, constraint);
}
inline void printClauseAsWritten(std::ostream& out, NG_WEAKCONSTRAINT const& weakConstraint) {
    printWeakConstraintAsWritten(out, weakConstraint);
}
