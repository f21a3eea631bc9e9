#pragma once
// Which selectivity dictionary the grounder of this program keeps. kaldro-c
// and kaldro-d share their set-up, their cursors and their component loop;
// they differ in the dictionary: kaldro-c's also holds first-argument tables,
// which its cursors look bound first arguments up in, kaldro-d's holds counts
// only and its cursors always walk whole predicates.
#include <memory>

#include "grounder/selectivity_dictionary.h"
#include "grounder/variant_c/first_argument_dictionary.h"

// A new, empty dictionary for `GROUNDING::init`.
std::unique_ptr<DBDICTIONARY> makeGroundingDictionary();

// Whether a cursor made now may look the predicate's first arguments up;
// always false without tables.
bool firstArgumentTablesBuilt(unsigned predicate);

// The table of one part of a predicate whose tables are built, filled from
// `atoms` (its atoms in that part) on first use.
FIRST_ARGUMENT_TABLE const& firstArgumentTable(FIRST_ARGUMENT_PART part, unsigned predicate, ATOMSET const& atoms);
