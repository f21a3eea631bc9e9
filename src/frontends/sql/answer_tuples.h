#pragma once
// Printing of the answers of an SQL file: the tuples of its answer
// predicate, one line each, without heading or count. The tuples are
// printed only when grounding decided every one of them; a program that
// leaves any of them undecided is refused rather than answered in part.
#include "core/atom_set.h"
#include "generator/model_generator.h"

// Prints every tuple of the answer predicate that is true in
// `interpretation`, in the order of the interpretation's atom set; each
// argument is followed by two tabs, or by one when it is not an integer and
// its text is longer than 7 characters.
void SQLCallback(INTERPRET const* interpretation);

// The hook after grounding: when grounding left an atom of the answer
// predicate undefined, the tuples would differ between answer sets; the run
// ends with a message and status 4.
void SQLCallbackAfterGrounding();

// The model callback when grounding left rules for the search: the answer
// tuples are those grounding made true, so the first answer set, which
// shows that there is one, prints them from `interpretation` (once in the
// run) and stops the search.
bool SQLModelCallback(MODEL_GENERATOR* generator, INTERPRET const* interpretation, GINTERPRET const* model);

// The status an SQL run ends with, given the `status` it would end with
// once it has gone as far as answering. A run that would succeed without
// having printed the tuples found that the program has no answer set; an
// empty answer must not be mistaken for that, so it says so on the error
// stream and fails with status 1. Otherwise `status` is returned.
int SQLEndStatus(int status);

// The tuples count as not printed yet, as at the start of a run.
void ResetSQLAnswers();
