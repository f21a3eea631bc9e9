#pragma once
// Terms and atoms printed with the variable names the user wrote, for
// messages about a statement after its variables became numbers.
#include <iosfwd>
#include <string>
#include <vector>

#include "core/atom.h"
#include "core/term.h"

// The names of a statement's variables by number; "_" for an anonymous one.
using VARIABLE_NAMES = std::vector<std::string>;

// A variable by its name when `names` knows it, otherwise as "_" and its
// number; any other term as it prints.
void PrintWrittenTerm(std::ostream& out, TERM const& term, VARIABLE_NAMES const* names);

// An ordinary atom as name(arguments), a comparison between its two
// arguments ("X < 3"), any other built-in as name(arguments).
void PrintWrittenAtom(std::ostream& out, ATOM const& atom, VARIABLE_NAMES const* names);
