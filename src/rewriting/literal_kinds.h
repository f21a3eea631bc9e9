#pragma once
// How the rewriting passes tell literals apart: by the type their predicate
// has in the predicate table, and, for built-ins, by which of the ten it is.
#include "core/atom.h"
#include "language/builtin_atoms.h"

inline bool isBuiltinAtom(ATOM const& atom) { return atom.getType() == PREDICATE_NAMES::TYPE_BUILTIN; }
inline bool isAggregateAtom(ATOM const& atom) { return atom.getType() == PREDICATE_NAMES::TYPE_AGGREGATE; }

// The code (`BuiltinCode`) of a built-in atom, found by its name so that it
// does not depend on the built-ins holding the first ten indices; -1 for an
// atom of any other predicate.
int builtinCodeOf(ATOM const& atom);
