#pragma once
// Variables that an equality binds to a constant ("X == a", "3 = X") are
// replaced by the constant in the whole statement before it is checked and
// stored: in the head, in every body literal whatever its sign, in the
// aggregates (their sets and guards) and, for a weak constraint, in its
// weight and level. The statement then means what it meant with the
// variable, and the grounder meets constants where it can. Replacing the
// variable in only some parts would leave the rest without anything that
// binds it, making a safe statement unsafe or letting an aggregate range
// over every value of the variable.
#include <vector>

#include "language/nonground_types.h"

// For each "==" literal of the body in order that equates a variable with a
// symbolic constant or an integer: every head argument equal to the variable
// becomes the constant (when there is a head), `substitute` replaces it in
// the body, and every term of `alsoIn` equal to it becomes the constant.
// The equality itself becomes one of two equal constants.
void bindTermOfBuiltinEquality(TDISJUNCTION<ATOM>* head, NonGroundBody& body, std::vector<TERM*> const& alsoIn = {});

// Replaces `replaced` by `replacement` in every literal of the body: in the
// arguments of ordinary and built-in atoms, and in the aggregated
// variables, the guards and the conjunction of aggregate atoms.
void substitute(NonGroundBody& body, TERM const& replacement, TERM const& replaced);
