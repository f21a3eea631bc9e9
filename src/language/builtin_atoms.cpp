/*
 * Classifies and builds built-in atoms by predicate code, and reports arithmetic that is used
 * while MaxInteger is -1, meaning no integer bound was given.
 */
#include "language/builtin_atoms.h"

#include <utility>

#include "core/options.h"
#include "language/parse_error.h"

bool IsBuiltin(ATOM const& atom) {
    // The type check keeps an ordinary predicate with a small index from counting as a built-in.
    return atom.getPredicate() <= BUILTIN_TIMES && atom.getType() == PREDICATE_NAMES::TYPE_BUILTIN;
}

bool IsComparison(ATOM const& atom) { return IsBuiltin(atom) && atom.getPredicate() <= BUILTIN_GE; }

void CheckArithmeticAllowed() {
    if (MaxInteger == -1) ReportParseError("arithmetics is only supported if #maxint has been set");
}

ATOM BuiltinAtom(unsigned code, std::vector<TERM> arguments) { return ATOM(code, std::move(arguments)); }

ATOM MaxintArithmeticAtom(unsigned code, TERM const& a, TERM const& b) {
    if (MaxInteger == -1) ReportParseError("#maxint used but no upper integer bound (option -N) given");
    return BuiltinAtom(code, {a, b, TERM::integer(MaxInteger)});
}
