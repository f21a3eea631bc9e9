#pragma once
// Translation of an SQL file into rules: every SELECT block becomes
// one rule appended to the program's rules. A relation is the predicate of
// the same name, its attributes its argument positions in declaration
// order. The parser queues the steps below at its reductions and runs them
// once their statement has parsed (statement_steps.h); every ".sql" file
// starts with fresh state.
#include <map>
#include <string>
#include <vector>

#include "frontends/sql/bindings.h"
#include "frontends/sql/select_trees.h"

namespace sql {

// Every declared relation and every WITH name, with its attributes in order.
extern std::map<std::string, std::vector<std::string>> sql_schemata;
// Head predicates, used as a stack: the query being translated defines the
// last one.
extern std::vector<std::string> querynames;
// The names of the statement predicates ("sql2kd__intern").
extern NameSpace predicate_names;
// The answer predicate: that of the first query statement of a file. Empty
// until a ".sql" file starts; keeps its value after the file ends.
extern std::string SQL_Interesting_Predicate;

// Start of a file: empties all translation state and makes sql2kd__intern0
// the predicate of the first query statement and the answer predicate.
void startFile();

// End of a file: releases all translation state but the answer predicate.
void endFile();

// All translation state as before the first file: no answer predicate, and
// the run-wide numbering of the WITH predicates from 0.
void ResetTranslation();

// A relation declaration R(a1, ..., an): replaces R's attribute list and
// records each ai as declared by R.
void declareRelation(std::string const& relation, std::vector<std::string> const& attributes);

// A WITH clause once "WITH" is read: the names of its elements hold until
// the end of the WITH query it begins (`endWithQuery`).
void beginWithClause();

// A WITH element once "name [(columns)] AS (" is read: `name` becomes a
// relation with the columns as attributes, hiding a relation of the same
// name, and its query defines a predicate of its own, so that neither the
// program's relation nor another statement's WITH element of that name
// shares its tuples.
void beginWithElement(std::string const& name, std::vector<std::string> const& columns);
// After the WITH element's ")": its name stays in scope.
void endWithElement();

// After the query body of a WITH query: the names of its WITH clause go out
// of scope, and the relations they hid are visible again.
void endWithQuery();

// The predicate of a relation name: that of the innermost WITH element of
// the name in scope, or the relation's own name.
std::string const& predicateOf(std::string const& relation);

// Whether `attribute` is no attribute of `relation` because a WITH element
// hides the declared relation that has it.
bool hiddenByWith(std::string const& relation, std::string const& attribute);

// End of a query statement: the next statement defines the next
// "sql2kd__intern" predicate.
void endQueryStatement();

// End of a SELECT block, once its FROM clause has registered its
// correlations: resolves the select list, then the condition, appends the
// rule for the current head predicate and resets the SELECT block's
// state. Errors end the process before the rule is built.
void endQuerySpecification(SelectList const& selectList, SqlTree& where);

// Builds the rule of the current SELECT block with head predicate `name`
// and stores it with the program's rules: one body atom per correlation of
// the FROM clause, then one built-in literal per comparison other than "=".
// Its variables are numbered 0, 1, ... without gaps; a rule needing more
// variables than a statement may have ends the process with status 4, and
// so does the rule of a WITH element without column list; one whose column
// list differs in length from the select list ends it with status 1.
void integrate_rules(std::string const& name);

}  // namespace sql
