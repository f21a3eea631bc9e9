#pragma once
// Atoms of the built-in predicates as the parser builds them. The built-ins
// are the first ten predicates of the table, so their codes are their
// predicate indices.
#include <vector>

#include "core/atom.h"

// Codes of the built-in predicates.
enum BuiltinCode : unsigned {
    BUILTIN_EQ = 0,    // "=="
    BUILTIN_NE = 1,    // "!="
    BUILTIN_LT = 2,    // "<"
    BUILTIN_GT = 3,    // ">"
    BUILTIN_LE = 4,    // "<="
    BUILTIN_GE = 5,    // ">="
    BUILTIN_INT = 6,   // "#int"
    BUILTIN_SUCC = 7,  // "#succ"
    BUILTIN_PLUS = 8,  // "+"
    BUILTIN_TIMES = 9  // "*"
};

// Whether `atom` is one of the ten built-ins; whether it is one of the six
// comparisons "==" to ">=".
bool IsBuiltin(ATOM const& atom);
bool IsComparison(ATOM const& atom);

// The arithmetic built-ins ("+", "*", "#int", "#succ") need the integer
// bound; without it the error is reported (once per use).
void CheckArithmeticAllowed();

// The atom of built-in `code` with the given arguments.
ATOM BuiltinAtom(unsigned code, std::vector<TERM> arguments);

// "#maxint = A op B": op(A, B, bound). Without a bound the error is reported
// first and the bound's current value is used.
ATOM MaxintArithmeticAtom(unsigned code, TERM const& a, TERM const& b);
