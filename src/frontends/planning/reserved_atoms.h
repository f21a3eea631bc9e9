#pragma once
// The reserved ground atoms "$abs" and "$goal" of the planning program,
// interned before grounding so that they exist whatever grounding derives.
#include "core/gatom.h"

// Interns both; the ground-atom table must not be frozen yet.
void internReservedAtoms();

GATOM absAtom();   // "$abs": a transition violated a constraint, or an action was not executable
GATOM goalAtom();  // "$goal": the goal holds at the last time point
