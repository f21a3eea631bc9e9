#pragma once
// Printing of the answers of an SQL file: the tuples of its answer
// predicate, one line each, without heading or count.
#include "core/atom_set.h"

// Prints every tuple of the answer predicate that is true in
// `interpretation`, in the order of the interpretation's atom set; each
// argument is followed by two tabs, or by one when it is not an integer and
// its text is longer than 7 characters.
void SQLCallback(INTERPRET const* interpretation);
