#pragma once
// Basic rewriting: the first pass over the non-ground program, run on every
// run. A predicate whose type is still unknown occurs in no fact and no rule
// head, so none of its atoms can ever be true: a positive literal over it
// makes its statement useless, a negative one always holds. The pass also
// drops head atoms that the rule's own body requires to be false, and finds
// out whether the bodies use built-in and aggregate literals.
#include <vector>

#include "core/literal.h"
#include "core/rule.h"

// Rewrites the three containers in place. `OptionBasicRewrite` enables every
// change; deleting statements with a positive literal over a never-defined
// predicate needs `OptionRewriteDeleteRules` as well. With `keepHeads` (the
// well-founded mode) heads are never shortened and no rule becomes a
// constraint. Weak constraints are only read.
//
// Before: the predicate types are as the parser and the earlier passes left
// them. After: `builtinsFound` tells whether a positive body literal of a
// rule, constraint or weak constraint is built-in; `aggregatesFound` whether
// an aggregate literal occurs in a rule or constraint body, or positively in
// a weak constraint. Both start false.
//
// Returns false, at once and without a message, when a constraint lost all
// its literals: it can never be satisfied, so the program has no answer set
// and the caller ends the run with status 0 (settling a pending brave or
// cautious answer). The containers are then left half rewritten.
[[nodiscard]] bool BasicRewriting(std::vector<TRULE<ATOM, TLITERAL<ATOM>>>& rules,
                                  std::vector<TCONSTRAINT<TLITERAL<ATOM>>>& constraints,
                                  std::vector<TWEAKCONSTRAINT<TLITERAL<ATOM>>> const& weakConstraints,
                                  bool& builtinsFound, bool& aggregatesFound, bool keepHeads);
