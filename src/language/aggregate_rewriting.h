#pragma once
// Rewriting of aggregate literals into auxiliary rules. Before a rule,
// constraint or weak constraint is stored, every aggregate of its body whose
// conjunction is more than a single literal over the aggregated variables
// gets that conjunction moved into the rule of a new hidden predicate
// ("aux#..."); the aggregate then ranges over the one atom of that
// predicate, which is what the grounder matches. The predicate's name is
// built from the conjunction and the shared variables, so equal
// conjunctions share one predicate and one rule.
#include <string>
#include <utility>

#include "core/aggregate.h"
#include "language/nonground_types.h"
#include "language/parser_state.h"

// Checks every aggregate of `body` and builds the auxiliary rules (stored
// through `newRule` in the current object). Errors are counted; an aggregate
// that fails a check keeps its conjunction as written. `LocalVariables` is
// the same afterwards as before.
void standardizeBody(NonGroundBody& body);

// Whether the aggregated terms of `aggregate` occur in its conjunction and
// nowhere else in `body` (no argument of an ordinary literal, no guard).
bool freeVarsToBeAggregatedOver(AGGREGATEATOM const& aggregate, NonGroundBody const& body);

// The conjunction sorted (positives, then negatives, each in atom order) and
// without duplicates; not ok (and reported) when a variable of a
// non-binding literal of it is bound neither in `body` nor in `conjunction`.
std::pair<NonGroundBody, bool> initAuxRuleBodyWithAggregateConjunction(NonGroundBody const& body,
                                                                       NonGroundBody const& conjunction);

// The complete auxiliary body: the sorted conjunction, plus for every
// variable that only its non-binding literals use the first literal of
// `body` that binds it.
std::pair<NonGroundBody, bool> buildAuxRuleBody(NonGroundBody const& body, NonGroundBody const& conjunction);

// The auxiliary atom of `aggregate` over `auxBody`: its arguments are the
// variables the conjunction shares with the rest of `body`, then the
// aggregated terms; its name spells the arguments and `auxBody`. True when
// the predicate is new (its rule must then be stored).
bool buildAuxAtom(AGGREGATEATOM const& aggregate, NonGroundBody const& body, NonGroundBody const& auxBody,
                  ATOM& result);

// Appends the name token of `term`: "$" and the constant's index, "#" and
// the integer's value, "_" and the variable's number in the name's own
// numbering `numbering` (first met, first numbered); nothing for a null
// constant.
void identToToken(TERM const* term, std::string& text, LOCAL_VARIABLES& numbering);
