#pragma once
// Projection rewriting. A variable that occurs in one positive ordinary body
// literal and nowhere else in its statement only filters that literal's
// atoms. Such a literal is replaced by an atom of an auxiliary predicate
// over the literal's other arguments, defined by a new rule, so that the
// grounder joins the distinct projections instead of every atom. Built-in
// literals whose arguments all lie in one literal go into that literal's
// auxiliary rule; a literal with nothing to drop can still take such
// built-in literals along (a selection pushed into its own rule).
//
// Auxiliary predicates are internal (their names begin with a double quote
// and "_", see projection_names.h) and have type 2; the renaming of internal
// predicates (internal_predicate_names.h) follows the pass.
#include <vector>

#include "core/literal.h"
#include "core/rule.h"

// Set once a statement qualified for projection (two or more positive
// literals that are not built-in); answer sets are then printed without the
// atoms of internal predicates. False at the start of the run.
extern bool ProjectionsExist;

// Per predicate index, whether a constraint holding a literal of it is left
// as written: the security test of plans reads the fluent and action
// literals of each ground state constraint, which auxiliary atoms would
// hide. Indices beyond the vector are not marked. Filled before the pass.
extern std::vector<bool> ConstraintsKeptWith;

// No projection made and no predicate marked, as at the start of a run.
void ResetProjections();

// Projects every rule that `rules` holds when the call starts, in order;
// auxiliary rules are appended to `rules` and are not visited themselves.
void ProjectionRewriting(std::vector<TRULE<ATOM, TLITERAL<ATOM>>>& rules);

// Projects every constraint of `constraints` in order; the auxiliary rules
// are appended to `rules`. A projected constraint's flag becomes false.
void ProjectionRewriting(std::vector<TCONSTRAINT<TLITERAL<ATOM>>>& constraints,
                         std::vector<TRULE<ATOM, TLITERAL<ATOM>>>& rules);

// Projects one statement of the global program: the rule at `position` of
// `IDB` (`isRule`) or the constraint at `position` of `Constraints`; the
// auxiliary rules go to the end of `IDB`. A position past the end changes
// nothing.
void Project(unsigned position, bool isRule);
