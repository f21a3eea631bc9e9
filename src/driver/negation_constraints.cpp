/*
 * Adds one constraint per true-negated predicate recorded by the parser in `NegativeAtoms`, so
 * that a predicate and its complement are never both true. Each name is looked up in
 * `ATOM::Predicates` with any leading '-' removed. An arity clash is printed to standard error and
 * makes the result false without stopping the loop, so every clash is reported in one pass.
 */
#include "driver/negation_constraints.h"

#include <iostream>
#include <vector>

#include "core/atom.h"
#include "core/program.h"
#include "language/parser_state.h"

namespace {

// The terms X0 to X(count-1), one per argument, so that the two atoms of a constraint share their
// variables position by position; count 0 gives an empty list.
std::vector<TERM> firstVariables(unsigned count) {
    std::vector<TERM> variables;
    for (unsigned i = 0; i < count; ++i) variables.push_back(TERM::variable(i));
    return variables;
}

}  // namespace

bool AddTrueNegationConstraints() {
    PREDICATE_NAMES& table = ATOM::Predicates;
    bool consistent = true;
    for (unsigned negated : NegativeAtoms) {
        char const* negatedName = table.getName(negated);
        // A name without a leading '-' is looked up as it stands, so it finds itself as its own
        // positive predicate.
        char const* positiveName = negatedName[0] == '-' ? negatedName + 1 : negatedName;
        auto [positive, exists] = table.find(positiveName);
        unsigned arity = table.arities[negated];
        if (exists && table.arities[positive] != arity) {
            std::cerr << positiveName << " and " << negatedName << " seen with different arities ("
                      << table.arities[positive] << " and " << arity << ", respectively)." << '\n';
            consistent = false;
            continue;
        }
        // This runs before the checks below, so a non-zero arity clears `IsConstraintsGround` even
        // when no constraint is added.
        if (arity > 0) IsConstraintsGround = false;
        // No constraint when either predicate's type is still unknown or the positive predicate
        // does not exist.
        if (table.types[negated] == PREDICATE_NAMES::TYPE_UNKNOWN || !exists ||
            table.types[positive] == PREDICATE_NAMES::TYPE_UNKNOWN)
            continue;
        std::vector<TERM> variables = firstVariables(arity);
        TCONSTRAINT<TLITERAL<ATOM>> constraint;
        constraint.body.add(TLITERAL<ATOM>(ATOM(positive, variables), false));
        constraint.body.add(TLITERAL<ATOM>(ATOM(negated, variables), false));
        // Marks the constraint as one the program's text does not contain.
        constraint.fromQuery = true;
        Constraints.push_back(std::move(constraint));
    }
    return consistent;
}
