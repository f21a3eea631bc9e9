#pragma once
// Printing of plans.
#include <iosfwd>
#include <vector>

#include "core/atom.h"

struct INTERPRET;
class GINTERPRET;

// Prints the plan of `model` (none: the plan of the interpretation after
// grounding alone), with an empty line before it when `afterFirst`. In
// secure planning returns false, printing nothing, for a plan printed
// before; true otherwise.
bool printPlan(INTERPRET const* I, GINTERPRET const* model, bool afterFirst, bool withCosts);

// Prints `literals` without their time arguments, separated by ", ", each
// followed by its cost when `costs` is given and the cost is not 0.
void printStateOrActions(std::vector<ATOM> const& literals, std::vector<ATOM> const* costs);

// The time point of a fluent or action atom: its last argument.
int timeOf(ATOM const& atom);
