#pragma once
// The reduction `R`: removes from a candidate set X the atoms that have
// external support, and so cannot belong to any unfounded set within X.
//
// One pass visits the rules in order and, within a rule, its head atoms in
// order. For a head atom a in X: the first time the rule meets X, its body
// is tested (a positive literal holds when its atom is neither false nor in
// X, a negative one when its atom is not true); a rule whose body fails
// removes nothing. Otherwise a is removed unless another head atom (an
// atom other than a, wherever it stands) is true. Removals take effect at
// once, so later rules see the smaller X. Callers repeat passes until one
// removes nothing.
#include "checker/ground_access.h"

// One pass over the rules; `count` is X's number of members and stays so.
// Returns whether it removed at least one atom.
bool R(GROUND_PROGRAM const& rules, GINTERPRET const& I, GATOMSET& X, unsigned& count);
bool R(std::vector<GROUND_RULE> const& rules, GINTERPRET const& I, GATOMSET& X, unsigned& count);
