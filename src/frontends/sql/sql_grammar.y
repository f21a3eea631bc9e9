/* Grammar of the SQL front-end. The parser builds no tree of the whole
 * query: table references are registered as they are read, the select list
 * and the condition are kept as small trees until their SELECT block
 * ends, and every SELECT block is translated into a rule. Each translating
 * action is a step deferred to the end of its statement (statement_steps.h),
 * so that nothing of a statement is translated, nor refused, before the
 * whole statement has parsed.
 *
 * Semantic values are owned pointers; an action takes ownership of the
 * values it consumes, and values left on the stack by a syntax error are
 * freed by the %destructor. There is no error recovery: the first syntax
 * error ends the parse of the file.
 */

%define api.prefix {sqlyy}
%define api.token.prefix {SQL_}
%expect 0

%code requires {
#include <string>
#include <vector>

#include "frontends/sql/select_trees.h"
}

%code {
#include <iostream>
#include <memory>

#include "frontends/sql/correlations.h"
#include "frontends/sql/sql_errors.h"
#include "frontends/sql/sql_parser.h"
#include "frontends/sql/statement_steps.h"
#include "frontends/sql/translation.h"

// The parse stack starts with room for 200 states and may grow to 10000;
// deeper nesting is refused with "memory exhausted".
#define YYINITDEPTH 200
#define YYMAXDEPTH 10000

namespace {

using sql::deferToStatementEnd;

template <class T>
std::unique_ptr<T> take(T* value) {
    return std::unique_ptr<T>(value);
}

void declare(std::unique_ptr<std::string> relation, std::unique_ptr<std::vector<std::string>> attributes) {
    deferToStatementEnd(
        [relation = *relation, attributes = *attributes] { sql::declareRelation(relation, attributes); });
}

// A construct the translation refuses, once its statement has parsed.
void unsupported(char const* what) {
    deferToStatementEnd([what] { SQLUnsupported(what); });
}

sql::SqlTree* EmptyTree() { return new sql::SqlTree(); }

sql::SqlTree* Operator(int op, sql::SqlTree* left, sql::SqlTree* right) {
    return new sql::SqlTree(std::make_unique<sql::SSC_Operator>(op), take(left), take(right));
}

sql::SqlTree* Reference(std::string correlation, std::string attribute) {
    return new sql::SqlTree(std::make_unique<sql::SSC_RelSpec>(std::move(correlation), std::move(attribute)),
                            nullptr, nullptr);
}

}  // namespace
}

%union {
    std::string* text;                 // IDENTIFIER, an alias
    int number;                        // a comparison code, a sign
    std::vector<std::string>* names;   // attribute and column lists
    sql::SelectList* selectList;
    sql::SqlTree* tree;
}

%destructor { delete $$; } <text> <names> <selectList> <tree>

%token <text> IDENTIFIER 258
%token EXACT_NUMBER 260 APPROX_NUMBER 261 OR 262 AND 263
%token <number> COMPARISON 265
%token WITH 267 RECURSIVE 268 AS 269 UNION 270 EXCEPT 271 ALL 272 INTERSECT 273 SELECT 274
%token DISTINCT 275 FROM 276 TABLE 277 WHERE 278 BETWEEN 279 VALUES 280 IN 281 DATALOG_SCHEMA 282
%token UNLESS 283 SUCH 284 THAT 285 EXISTS 286

%type <names> attribute_list identifier_list opt_column_list
%type <selectList> select_list select_items
%type <tree> derived_column value_expression term factor numeric_primary column_reference row_value
%type <tree> where_clause search_condition boolean_term comparison table_expression
%type <text> opt_correlation
%type <number> sign

%start sql_input

%%

sql_input:
    { sql::startFile(); } statement_list  { sql::endFile(); }
  ;

statement_list:
    statement ';'                 { sql::runStatementSteps(); }
  | statement_list statement ';'  { sql::runStatementSteps(); }
  ;

statement:
    query               { deferToStatementEnd(sql::endQueryStatement); }
  | schema_declaration
  ;

schema_declaration:
    DATALOG_SCHEMA relation_declaration_list
  ;

relation_declaration_list:
    IDENTIFIER '(' attribute_list ')'  { declare(take($1), take($3)); }
  | IDENTIFIER '(' attribute_list ')' ',' relation_declaration_list  { declare(take($1), take($3)); }
  ;

attribute_list:
    IDENTIFIER                     { $$ = new std::vector<std::string>{*take($1)}; }
  | attribute_list ',' IDENTIFIER  { $$ = $1; $$->push_back(*take($3)); }
  ;

query:
    with_query
  | query_expression
  ;

with_query:
    with_clause unless_clause query_body  { deferToStatementEnd(sql::endWithQuery); }
  ;

query_body:
    with_query
  | query_term
  | set_expression
  ;

set_expression:
    query_term UNION opt_all set_tail
  | query_term except opt_all set_tail
  ;

set_tail:
    query_term
  | query_term UNION opt_all set_tail
  | query_term except opt_all set_tail
  ;

query_expression:
    query_term
  | set_expression
  ;

query_term:
    query_primary
  | query_term intersect opt_all query_primary
  ;

query_primary:
    simple_table
  | '(' query_expression ')'
  ;

simple_table:
    query_specification
  | table_value_constructor
  | explicit_table
  ;

/* EXCEPT and INTERSECT are accepted by the grammar but have no translation
 * of their own; answering them as a union would be wrong, so they are
 * refused, at the place they are read, once their statement has parsed.
 * The same holds for VALUES, TABLE, derived tables and UNLESS clauses
 * below. */
except:
    EXCEPT  { unsupported("EXCEPT is"); }
  ;

intersect:
    INTERSECT  { unsupported("INTERSECT is"); }
  ;

opt_all:
    %empty
  | ALL
  ;

with_clause:
    WITH { deferToStatementEnd(sql::beginWithClause); } opt_recursive with_list
  ;

opt_recursive:
    %empty
  | RECURSIVE
  ;

with_list:
    with_element
  | with_list ',' with_element
  ;

with_element:
    IDENTIFIER opt_column_list AS '(' {
        deferToStatementEnd([name = *$1, columns = *$2] { sql::beginWithElement(name, columns); });
    } query ')'  {
        delete $1;
        delete $2;
        deferToStatementEnd(sql::endWithElement);
    }
  ;

opt_column_list:
    %empty                   { $$ = new std::vector<std::string>(); }
  | '(' identifier_list ')'  { $$ = $2; }
  ;

identifier_list:
    IDENTIFIER                      { $$ = new std::vector<std::string>{*take($1)}; }
  | identifier_list ',' IDENTIFIER  { $$ = $1; $$->push_back(*take($3)); }
  ;

query_specification:
    SELECT set_quantifier select_list table_expression  {
        std::shared_ptr<sql::SelectList const> selectList(take($3));
        std::shared_ptr<sql::SqlTree> where(take($4));
        deferToStatementEnd([selectList, where] { sql::endQuerySpecification(*selectList, *where); });
    }
  ;

set_quantifier:
    %empty
  | ALL       { std::cerr << "Warning: ALL: Datalog doesn't support duplicates" << '\n'; }
  | DISTINCT
  ;

select_list:
    '*'           {
        $$ = new sql::SelectList();
        $$->push_back(std::unique_ptr<sql::SqlTree>(Reference("*", "")));
    }
  | select_items  { $$ = $1; }
  ;

select_items:
    derived_column                   { $$ = new sql::SelectList(); $$->push_back(take($1)); }
  | derived_column ',' select_items  { $$ = $3; $$->insert($$->begin(), take($1)); }
  ;

derived_column:
    value_expression opt_alias  { $$ = $1; }
  ;

value_expression:
    term                       { $$ = $1; }
  | value_expression '+' term  { $$ = Operator(sql::SSC_Operator::PLUS, $1, $3); }
  | value_expression '-' term  { $$ = Operator(sql::SSC_Operator::MINUS, $1, $3); }
  ;

term:
    factor           { $$ = $1; }
  | term '*' factor  { $$ = Operator(sql::SSC_Operator::TIMES, $1, $3); }
  | term '/' factor  { $$ = Operator(sql::SSC_Operator::DIVIDE, $1, $3); }
  ;

factor:
    numeric_primary       { $$ = $1; }
  | sign numeric_primary  { $$ = $1 == 1 ? Operator(sql::SSC_Operator::NEGATE, $2, nullptr) : $2; }
  ;

numeric_primary:
    unsigned_literal  { $$ = EmptyTree(); }
  | column_reference  { $$ = $1; }
  ;

opt_alias:
    %empty
  | opt_as IDENTIFIER  { delete $2; }
  ;

opt_as:
    %empty
  | AS
  ;

table_expression:
    from_clause where_clause  { $$ = $2; }
  ;

from_clause:
    FROM table_reference_list
  ;

table_reference_list:
    table_reference
  | table_reference ',' table_reference_list
  ;

table_reference:
    IDENTIFIER opt_correlation  {
        auto relation = take($1);
        auto alias = take($2);
        deferToStatementEnd([correlation = alias->empty() ? *relation : *alias, relation = *relation] {
            sql::newcorrelation(correlation, relation);
        });
    }
  | derived_table opt_correlation     { delete $2; }
  | collection_table opt_correlation  { delete $2; }
  ;

opt_correlation:
    %empty                                 { $$ = new std::string(); }
  | opt_as IDENTIFIER opt_derived_columns  { $$ = $2; }
  ;

opt_derived_columns:
    %empty
  | '(' identifier_list ')'  { delete $2; }
  ;

derived_table:
    derived_table_start query ')'
  ;

derived_table_start:
    '('  { unsupported("Derived tables are"); }
  ;

collection_table:
    table '(' query ')'
  ;

table:
    TABLE  { unsupported("TABLE is"); }
  ;

where_clause:
    %empty                    { $$ = EmptyTree(); }
  | WHERE search_condition    { $$ = $2; }
  ;

search_condition:
    boolean_term                      { $$ = $1; }
  | search_condition OR boolean_term  { $$ = Operator(sql::SSC_Operator::OR, $1, $3); }
  ;

boolean_term:
    comparison                   { $$ = $1; }
  | boolean_term AND comparison  { $$ = Operator(sql::SSC_Operator::AND, $1, $3); }
  ;

/* The comparison codes are the operator codes 0 to 5. */
comparison:
    row_value COMPARISON row_value  { $$ = Operator($2, $1, $3); }
  ;

/* A literal carries no value: as an operand it is the empty tree, which the
 * translation refuses. */
row_value:
    signed_literal    { $$ = EmptyTree(); }
  | column_reference  { $$ = $1; }
  ;

signed_literal:
    unsigned_literal
  | sign unsigned_literal
  ;

sign:
    '+'  { $$ = 0; }
  | '-'  { $$ = 1; }
  ;

unsigned_literal:
    EXACT_NUMBER
  | APPROX_NUMBER
  ;

column_reference:
    IDENTIFIER                 { $$ = Reference("", *take($1)); }
  | IDENTIFIER '.' IDENTIFIER  { auto correlation = take($1); $$ = Reference(*correlation, *take($3)); }
  ;

table_value_constructor:
    values row_value_list
  ;

values:
    VALUES  { unsupported("VALUES is"); }
  ;

row_value_list:
    row_value                     { delete $1; }
  | row_value_list ',' row_value  { delete $3; }
  ;

explicit_table:
    table IDENTIFIER  { delete $2; }
  ;

unless_clause:
    %empty
  | unless exists_disjunction
  | unless exists_disjunction such_that_clause
  ;

unless:
    UNLESS  { unsupported("UNLESS clauses are"); }
  ;

exists_disjunction:
    '(' exists_test ')'
  | '(' exists_test ')' OR exists_disjunction
  ;

such_that_clause:
    SUCH THAT exists_conjunction
  ;

exists_conjunction:
    '(' exists_test ')'
  | '(' exists_test ')' AND exists_conjunction
  ;

exists_test:
    EXISTS query_specification
  ;

%%
