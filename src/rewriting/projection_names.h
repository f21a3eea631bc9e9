#pragma once
// Names of the auxiliary predicates of projection rewriting. A name spells
// the pattern of the projected literal: a double quote and "_", the
// literal's predicate, then per argument a mark for a constant, a dropped
// (local) variable or a repeated variable, then per built-in literal taken
// into the auxiliary rule its sign, its predicate and its argument pattern,
// and a closing double quote. Equal names mean equal auxiliary rules, so
// statements that project the same pattern share one.
//
// The free texts inside a name (the predicate's name, a constant's text)
// have every character that structures a name escaped by a backslash. A
// name therefore reads back one way only: a predicate called "q_" and a
// negative built-in after "q" do not meet in one name, nor does a constant
// whose text looks like a mark.
#include <string>
#include <string_view>
#include <vector>

#include "core/atom.h"

// Appends `text` with its structuring characters escaped.
void appendNameText(std::string& name, std::string_view text);

// Appends the 1-based position of argument `argument` of `atom` (a
// constant), "=" and the constant's value: "int[" n "]" for an integer,
// the (escaped) text of a symbolic constant.
void addInfoAboutInstantiatedPar(std::string& name, ATOM const& atom, unsigned argument);

// Appends the 1-based position of argument `argument` of `atom` (a
// variable) and, when `latest` holds an earlier position of that variable
// in the same atom (not 0), "=" and that position. `latest` is indexed by
// variable number and must cover the variable; it is not changed.
void addInfoAboutPar(std::string& name, ATOM const& atom, unsigned argument, std::vector<unsigned> const& latest);
