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

// An aggregate literal with the variable names the user wrote and, when
// rewriting replaced its set, the set as written:
// "not X <= #count{A : q(A,Y)} <= X". Without known names, as it prints.
void printAggregateLiteralAsWritten(std::ostream& out, NG_LITERAL const& literal);
// Variable `variable` of the statement of `aggregate` by its written name,
// or "_" and its number.
void printVariableAsWritten(std::ostream& out, unsigned variable, AGGREGATEATOM const& aggregate);

// Overloads for the templates that report any kind of clause.
inline void printClauseAsWritten(std::ostream& out, NG_RULE const& rule) { printRuleAsWritten(out, rule); }
inline void printClauseAsWritten(std::ostream& out, NG_CONSTRAINT const& constraint) {
    printConstraintAsWritten(out, constraint);
}
inline void printClauseAsWritten(std::ostream& out, NG_WEAKCONSTRAINT const& weakConstraint) {
    printWeakConstraintAsWritten(out, weakConstraint);
}
