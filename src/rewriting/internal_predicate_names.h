#pragma once
// Short names for the internal predicates, given after projection rewriting.
#include "core/atom.h"
#include "core/predicate_names.h"

// Every internal predicate of `table` that is neither an aggregate
// predicate nor "#query" gets, in index order, the name "pred" followed by
// the first number not in use yet; the numbers come from one counter that
// starts at 0 and grows at every try, shared by all of them. A name already
// in use (a user's "pred0", or any earlier name) is never taken. The index
// of a renamed predicate does not change and its old name keeps leading to
// it, so atoms and name look-ups stay valid; no predicate is added.
void RenameInternalPredicates(PREDICATE_NAMES& table = ATOM::Predicates);
