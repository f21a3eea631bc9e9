/*
 * Tells binding body literals from those that only use variables. Positive ordinary and arithmetic
 * built-in atoms bind; negated literals, comparisons and non-assigning aggregates do not. A
 * positive assigning aggregate is neither binding nor non-binding.
 */
#include "language/literal_roles.h"

#include <algorithm>

#include "core/aggregate.h"
#include "language/builtin_atoms.h"

TERMS const& ArgumentsOf(ATOM const& atom) {
    // Atoms without parameters give this shared empty list, so callers can iterate the result
    // without a null check.
    static TERMS const none;
    TERMS const* params = atom.getParams();
    return params ? *params : none;
}

bool HasArgument(ATOM const& atom, TERM const& term) {
    TERMS const& arguments = ArgumentsOf(atom);
    return std::find(arguments.begin(), arguments.end(), term) != arguments.end();
}

bool IsConstantTerm(TERM const& term) { return term.isString() || term.isInteger(); }

bool IsAssigningAggregate(ATOM const& atom) {
    AGGREGATEATOM const* aggregate = atom.getAggregate();
    return aggregate && aggregate->assignment;
}

bool IsBindingLiteral(NonGroundLiteral const& literal) {
    return !literal.negative && !literal.atom.isAggregate() && !IsComparison(literal.atom);
}

bool IsNonBindingLiteral(NonGroundLiteral const& literal) {
    if (literal.negative) return true;
    if (literal.atom.isAggregate()) return !IsAssigningAggregate(literal.atom);
    return IsComparison(literal.atom);
}
