#pragma once
// Variables that an equality binds to a constant ("X == a", "3 = X") are
// replaced by the constant in the head and in the positive literals of the
// body before a statement is checked and stored, so that the grounder meets
// constants where it can. Negative literals keep the variable: they cannot
// be grounded before the variable is bound elsewhere.
#include "language/nonground_types.h"

// For each "==" literal of the body in order that equates a variable with a
// symbolic constant or an integer: every head argument equal to the variable
// becomes the constant (when there is a head), then `substitute` replaces it
// in the body.
void bindTermOfBuiltinEquality(TDISJUNCTION<ATOM>* head, NonGroundBody& body);

// Replaces `replaced` by `replacement` in the positive literals of the body:
// in the arguments of ordinary and built-in atoms, and in the aggregated
// variables, the guards and the conjunction of aggregate atoms.
void substitute(NonGroundBody& body, TERM const& replacement, TERM const& replaced);
