#pragma once
// Limits on the number of actions a plan executes at one time point, as
// core-language text.

// At most one action per time point: pairwise constraints between any two
// action atoms of one time point.
void processNoConc();

// Any other limit: a count over a projection of all action atoms.
void constrainNumberOfActions();
