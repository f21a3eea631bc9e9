#pragma once
// Candidate unfounded sets: which atoms a check starts from, and their
// member lists. A candidate set is a GATOMSET (byte 1 = member) with a count
// that every operation keeps equal to its number of members.
#include <span>
#include <vector>

#include "checker/ground_access.h"

// Whether ground atom `atom` is an atom of an aggregate predicate; such an
// atom is never a candidate.
bool isAggregateAtom(unsigned atom);

// Adds to X (all zero before) the true atoms that are not aggregate atoms:
// all atoms below GINTERPRET::SIZE, or the given ones. Returns how many.
unsigned fillStartingSet(GINTERPRET const& I, GATOMSET& X);
unsigned fillStartingSet(GINTERPRET const& I, std::span<unsigned const> atoms, GATOMSET& X);

// `members` becomes the members of X in increasing order: all of them, or
// those among the given atoms (which are in increasing order).
void collectMembers(GATOMSET const& X, std::vector<unsigned>& members);
void collectMembers(GATOMSET const& X, std::span<unsigned const> atoms, std::vector<unsigned>& members);

// Whether the rule's body can hold without the atoms of X: no positive
// body atom is false or in X, no default-negated atom is true. A rule
// without body holds. A rule whose body fails can support no atom of X.
bool bodyHoldsOutside(GROUND_RULE const& rule, GINTERPRET const& I, GATOMSET const& X);

// Takes the given atoms out of X, so that a set reused between components
// is all zero again without a pass over every atom.
void removeAll(std::span<unsigned const> atoms, GATOMSET& X);
