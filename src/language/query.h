#pragma once
// The query of a program ("a, not b?") and what the reasoning modes make of
// it: constraints for a ground query, or a rule for the predicate "#query"
// whose instances are the answers of a non-ground query.
#include <memory>

#include "language/parsed_body.h"

// The parser's action for a query. A later query replaces an earlier one,
// with the line "Query <new> replaces <old>." on standard output, even when
// the new one is unsafe or has too many variables (both reported). A query
// with an aggregate is refused and changes nothing. Empties `LocalVariables`.
void newQuery(std::unique_ptr<ParsedBody> query);

// Prepares the query for the reasoning mode, once, after all input is read:
// cautious reasoning gets the ground query as one constraint; the other
// modes get one constraint per ground query literal that the literal must
// hold; brave and cautious reasoning get the rule "#query(V0, ..., VM) :-
// query" for a non-ground query. Sets `IsQueryGround`. Returns false after
// printing why the run cannot go on (no query for brave or cautious
// reasoning, a non-ground query in another mode).
bool HandleQuery();
