#pragma once
// Translation of an SQL file into rules: every SELECT block becomes
// one rule appended to the program's rules at once. A relation is the
// predicate of the same name, its attributes its argument positions in
// declaration order. The parser calls the steps below at its reductions;
// every ".sql" file starts with fresh state.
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

// A relation declaration R(a1, ..., an): replaces R's attribute list and
// records each ai as declared by R.
void declareRelation(std::string const& relation, std::vector<std::string> const& attributes);

// A WITH element once "name [(columns)] AS (" is read: its query defines
// `name`, which becomes a relation with the columns as attributes.
void beginWithElement(std::string const& name, std::vector<std::string> const& columns);
// After the WITH element's ")".
void endWithElement();

// End of a query statement: the next statement defines the next
// "sql2kd__intern" predicate.
void endQueryStatement();

// End of a SELECT block, once its FROM clause has registered its
// correlations: resolves the select list, then the condition, appends the
// rule for the current head predicate and resets the SELECT block's
// state. Errors end the process before the rule is built.
void endQuerySpecification(SelectList const& selectList, SqlTree& where);

// Builds the rule of the current SELECT block with head predicate
// `name` and stores it with the program's rules.
void integrate_rules(std::string const& name);

}  // namespace sql
