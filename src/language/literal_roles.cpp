#include "language/literal_roles.h"

#include <algorithm>

#include "core/aggregate.h"
#include "language/builtin_atoms.h"

std::vector<TERM> const& ArgumentsOf(ATOM const& atom) {
    static std::vector<TERM> const none;
    std::vector<TERM> const* params = atom.getParams();
    return params ? *params : none;
}

bool HasArgument(ATOM const& atom, TERM const& term) {
    std::vector<TERM> const& arguments = ArgumentsOf(atom);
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
