#pragma once
// Terms of the program text: variables numbered per statement, interned
// symbolic constants and integers, with the named constants applied, and the
// integer bound that "-N=" or "#maxint" sets for arithmetic.
#include <vector>

#include "core/term.h"

// A variable when `name` begins with an upper-case letter (numbered in
// `LocalVariables`), otherwise the interned symbolic constant. Quoted strings
// keep their quotes.
TERM newTERM(char const* name);

// The vector (a), (a, b) or (a, b, c); `b` and `c` may be null.
std::vector<TERM> newTERMS(TERM const* a, TERM const* b = nullptr, TERM const* c = nullptr);

// A name used as a term: the value of the named constant `name` when one is
// defined, otherwise `newTERM(name)`.
TERM IdentifierTerm(char const* name);

// A fresh variable for "_": two of them in a statement are two variables.
TERM AnonymousVariable();

// Reports "number outside of given integer range" when the bound is set and
// below `value`; raises `MaxIntegerSeen` to `value`.
void checkNewNumber(int value);

// An integer read as a term: `checkNewNumber`, then the interned integer.
TERM NumberTerm(int value);

// "#maxint" as a term: the bound as an integer. Without a bound the error is
// reported and the bound becomes 0.
TERM MaxintTerm();

// "-" before a term: true negation applies to atoms only; the error is
// reported and the term is kept.
TERM NegatedTerm(TERM const& term);

// The statement "#maxint = value.": sets the bound once. An integer below
// the largest integer read so far is reported (the bound keeps it); anything
// but an integer is a syntax error of the statement; a second definition is
// ignored with a warning.
void MaxintStatement(TERM const& value);
