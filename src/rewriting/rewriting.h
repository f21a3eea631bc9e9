#pragma once
// The rewriting passes the driver runs between parsing and grounding, in
// this order: basic rewriting (always), projection rewriting followed by the
// renaming of internal predicates, subsumption checking, magic sets.
#include "rewriting/basic_rewriting.h"
#include "rewriting/internal_predicate_names.h"
#include "rewriting/magic_sets.h"
#include "rewriting/projection.h"
#include "rewriting/subsumption.h"
