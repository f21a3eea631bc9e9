#pragma once
// Safety of statements: every variable must be bound by a part of the body
// that can produce its values during grounding. The test is syntactic; it
// looks at which literals contain which terms.
//
// A literal saves a term when it is a positive ordinary atom or a positive
// "#int", "#succ", "+" or "*" with the term as an argument, a positive
// assigning aggregate with the term as its guard, or an equality "==" (of
// either sign) between the term and a constant. Saving literals need no test
// themselves; every other literal is tested: its variables must be saved.
#include <utility>

#include "language/nonground_types.h"

// Whether some literal of `body` saves `t`.
bool Saves(NonGroundBody const& body, TERM const& t);

// Whether the body is safe on its own (an empty body is).
bool isSafe(NonGroundBody const& body);

// Whether every head variable is saved by the body and the body is safe.
bool isSafe(NonGroundRule const& rule);

// Whether a variable weight and a variable level are saved by the body.
bool safeWeights(std::pair<TERM, TERM> const& weightAndLevel, NonGroundBody const& body);
