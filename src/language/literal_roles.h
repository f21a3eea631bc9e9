#pragma once
// What the syntactic checks (safety, aggregate rewriting, query handling)
// read from a literal: its argument terms, and whether it binds its
// variables. Positive ordinary atoms and the built-ins "#int", "#succ", "+"
// and "*" bind them; negative literals, comparisons and aggregates that
// assign nothing need them bound elsewhere; a positive assigning aggregate
// binds its guard variable only.
#include <vector>

#include "language/nonground_types.h"

// The arguments of an ordinary or built-in atom; none for an aggregate atom
// or an atom without arguments.
TERMS const& ArgumentsOf(ATOM const& atom);

// Whether `term` is one of the atom's arguments.
bool HasArgument(ATOM const& atom, TERM const& term);

// A symbolic constant or an integer.
bool IsConstantTerm(TERM const& term);

// An aggregate atom that assigns its value to its guard variable.
bool IsAssigningAggregate(ATOM const& atom);

// A positive literal that is neither an aggregate nor a comparison.
bool IsBindingLiteral(NonGroundLiteral const& literal);

// A negative literal, a comparison, or an aggregate that assigns nothing.
bool IsNonBindingLiteral(NonGroundLiteral const& literal);
