/* Grammar of the core language. The parser builds no syntax tree of the
 * program: each statement is handed to its builder as soon as it is
 * complete, and the builders store it in the global program containers.
 *
 * Semantic values are owned pointers. Every action takes ownership of the
 * values it consumes (`take`), so each path frees them; values left on the
 * stack by error recovery are freed by the %destructor.
 *
 * Error recovery: the only error alternative is at the top level, so a bad
 * statement is dropped as a whole; reducing it counts the error. A token
 * that cannot begin a statement is dropped too, counting once more.
 */

%define api.token.prefix {TOK_}
%expect 0

%code requires {
#include <string>
#include <utility>
#include <vector>

#include "language/aggregate_atoms.h"
#include "language/nonground_types.h"
#include "language/parsed_body.h"
}

%code {
#include <climits>
#include <memory>

#include "language/object_ids.h"
#include "language/aggregate_rewriting.h"
#include "language/builtin_atoms.h"
#include "language/database_statements.h"
#include "language/named_constants.h"
#include "language/parse_error.h"
#include "language/parser_state.h"
#include "language/query.h"
#include "language/scanner.h"
#include "language/statement_builders.h"
#include "language/terms.h"
#include "language/weak_constraint_format.h"

// The parse stack starts with room for 200 states and may grow to 10000;
// deeper input is refused with "memory exhausted" rather than overflowing.
#define YYINITDEPTH 200
#define YYMAXDEPTH 10000

namespace {

template <class T>
std::unique_ptr<T> take(T* value) {
    return std::unique_ptr<T>(value);
}

std::vector<NonGroundRule>* OneRule(std::unique_ptr<TDISJUNCTION<ATOM>> head, std::unique_ptr<NonGroundBody> body) {
    auto rules = std::make_unique<std::vector<NonGroundRule>>();
    rules->emplace_back(std::move(head), std::move(body));
    return rules.release();
}

NonGroundLiteral* Literal(std::unique_ptr<ATOM> atom, bool negative) {
    if (!atom) return nullptr;
    return new NonGroundLiteral(std::move(*atom), negative);
}

ATOM* Builtin(unsigned code, std::vector<TERM> arguments) {
    return new ATOM(BuiltinAtom(code, std::move(arguments)));
}

ATOM* Aggregate(AGGREGATEPRED* function, AGGREGATEGUARD lower, AGGREGATEGUARD upper) {
    return AggregateAtom(take(function), lower, upper).release();
}

AGGREGATEGUARD Guard(TERM* term, bool inclusive) { return {*take(term), inclusive}; }

}  // namespace
}

%union {
    std::string* text;                          // ID, NUMBER and the names built from them
    int number;                                 // a number, a built-in code or an aggregate kind
    long long thousandths;                      // a weight in thousandths, before its range check
    TERM* term;
    std::vector<TERM>* terms;
    ATOM* atom;
    NonGroundLiteral* literal;                  // null: refused
    ParsedBody* body;
    TDISJUNCTION<ATOM>* head;
    std::vector<NonGroundRule>* rules;
    std::pair<TERM, TERM>* weightLevel;         // null: the weak constraint is not stored
    std::vector<unsigned>* parents;
    AGGREGATEPRED* aggregate;                   // null: refused
}

%destructor { delete $$; } <text> <term> <terms> <atom> <literal> <body> <head> <rules> <weightLevel> <parents> <aggregate>

%token <text> ID NUMBER
%token BADTOKEN LINE_END
%token COMMA "," DOT "." COLON ":" SEMICOLON ";" EXCLAMATION "!" PLUS "+" TIMES "*" ASSIGN "="
%token BAR "|" V "v" IMPLIES ":-" WEAK_IMPLIES ":~" UNDERSCORE "_"
%token LPAREN "(" RPAREN ")" LBRACKET "[" RBRACKET "]" LBRACE "{" RBRACE "}"
%token EQ "==" NE "!=" LT "<" GT ">" LE "<=" GE ">="
%token INT "#int" SUCC "#succ"
%token AGG_ANY "#any" AGG_AVG "#avg" AGG_COUNT "#count" AGG_MAX "#max" AGG_MIN "#min" AGG_SUM "#sum" AGG_TIMES "#times"
%token NOT "not" MINUS "-" MAXINT "#maxint" CONST "#const" QUERY "?"
%token IMPORT "#import" EXPORT "#export" EXPORT_QUERY_RESULT "#exportQueryResult"

%type <text> identifier object_name user_string password_string select_string type_part type_list delete_part
%type <number> integer_number comparison_op arith_op aggregate_name
%type <thousandths> decimal_number
%type <term> term_expr assignable_term number_term maxint_term weight_value level_value maxint_assignment
%type <terms> term_list one_argument two_arguments three_arguments
%type <atom> atom_expr plain_atom builtin_expr aggregate_expr
%type <literal> literal_expr
%type <body> body_list
%type <head> head_list
%type <rules> rule_text
%type <weightLevel> weight_level_part
%type <parents> parent_part parent_list
%type <aggregate> aggregate_function_expr

%start program

%%

program:
    %empty
  | program statement  { LocalVariables.clear(); }
  | error              {
        // Recovery has left every statement in progress, object blocks
        // included: reading goes on at the top level.
        ++parser_errors;
        LocalVariables.clear();
        CurrentOID = 0;
    }
  ;

statement:
    database_statement LINE_END
  | object_definition
  | clause
  | query_text
  | constant_definition
  | maxint_assignment "."  { MaxintStatement(*take($1)); }
  ;

object_definition:
    object_name parent_part object_start "{" object_clauses "}"  { delete $1; delete $2; CurrentOID = 0; }
  ;

object_start:
    %empty  {
        // The object takes over the parent list; the slot is emptied so
        // that nothing frees it twice.
        newObjectID($<text>-1->c_str(), take($<parents>0));
        $<parents>0 = nullptr;
    }
  ;

parent_part:
    %empty               { $$ = nullptr; }
  | ":" parent_list      { $$ = $2; }
  ;

object_name:
    identifier
  ;

parent_list:
    object_name                      { auto parents = std::make_unique<std::vector<unsigned>>();
                                       newOIDindex(parents.get(), take($1)->c_str());
                                       $$ = parents.release(); }
  | parent_list "," object_name      { $$ = newOIDindex($1, take($3)->c_str()); }
  ;

object_clauses:
    %empty
  | object_clauses clause
  ;

clause:
    rule_clause           { LocalVariables.clear(); }
  | strict_clause         { LocalVariables.clear(); }
  | constraint_text       { LocalVariables.clear(); }
  | weak_constraint_text  { LocalVariables.clear(); }
  ;

rule_clause:
    rule_text "."  { newRules(*take($1)); }
  ;

strict_clause:
    rule_text "!"  { newStrictRules(*take($1)); }
  ;

rule_text:
    head_list                 { $$ = OneRule(take($1), nullptr); }
  | head_list ":-"            { $$ = OneRule(take($1), nullptr); }
  | head_list ":-" body_list  {
        auto head = take($1);
        auto body = take($3);
        if (body->refused) {
            $$ = new std::vector<NonGroundRule>();
        } else {
            standardizeBody(body->literals);
            $$ = OneRule(std::move(head), std::make_unique<NonGroundBody>(std::move(body->literals)));
        }
    }
  | identifier "(" term_expr "." "." term_expr ")"  {
        $$ = new std::vector<NonGroundRule>(handleRangeFact(false, take($1)->c_str(), *take($3), *take($6)));
    }
  | "-" identifier "(" term_expr "." "." term_expr ")"  {
        $$ = new std::vector<NonGroundRule>(handleRangeFact(true, take($2)->c_str(), *take($4), *take($7)));
    }
  ;

constraint_text:
    ":-" body_list "."  {
        auto body = take($2);
        if (!body->refused) {
            standardizeBody(body->literals);
            newConstraint(body->literals);
        }
    }
  ;

weak_constraint_text:
    ":~" body_list "." weight_level_part  {
        auto body = take($2);
        auto weightLevel = take($4);
        if (!body->refused) {
            standardizeBody(body->literals);
            newWeakConstraint(&body->literals, weightLevel.get());
        }
    }
  ;

weight_level_part:
    %empty                                { $$ = WeightLevelPart(WC_DEFAULTS, nullptr, nullptr).release(); }
  | "[" ":" level_value "]"               { $$ = WeightLevelPart(WC_LEVEL, nullptr, take($3)).release(); }
  | "[" weight_value ":" "]"              { $$ = WeightLevelPart(WC_WEIGHT, take($2), nullptr).release(); }
  | "[" weight_value ":" level_value "]"  { $$ = WeightLevelPart(WC_WEIGHT_LEVEL, take($2), take($4)).release(); }
  ;

weight_value:
    identifier      { $$ = new TERM(newTERM(take($1)->c_str())); }
  | decimal_number  { $$ = WeightTerm($1).release(); }
  ;

level_value:
    identifier      { $$ = new TERM(newTERM(take($1)->c_str())); }
  | integer_number  { $$ = new TERM(TERM::integer($1)); }
  ;

decimal_number:
    integer_number                 { $$ = static_cast<long long>($1) * 1000; }
  | integer_number "." NUMBER      { $$ = DecimalThousandths($1, *take($3)); }
  ;

integer_number:
    NUMBER  { $$ = DigitsValue(*take($1)); }
  ;

query_text:
    body_list "?"  { newQuery(take($1)); }
  ;

head_list:
    atom_expr                              { $$ = new TDISJUNCTION<ATOM>(1, std::move(*take($1))); }
  | head_list head_separator atom_expr     { $1->push_back(std::move(*take($3))); $$ = $1; }
  ;

head_separator:
    "v"
  | "|"
  | ";"
  ;

body_list:
    literal_expr                   { $$ = new ParsedBody(); AddBodyLiteral(*$$, take($1)); }
  | body_list "," literal_expr     { AddBodyLiteral(*$1, take($3)); $$ = $1; }
  ;

literal_expr:
    atom_expr                 { $$ = Literal(take($1), false); }
  | "not" atom_expr           { $$ = Literal(take($2), true); }
  | builtin_expr              { $$ = Literal(take($1), false); }
  | aggregate_expr            { $$ = Literal(take($1), false); }
  | "not" aggregate_expr      { $$ = Literal(take($2), true); }
  ;

atom_expr:
    plain_atom
  | identifier "(" term_list ")"      { $$ = new ATOM(take($1)->c_str(), take($3).get(), PREDICATE_NAMES::TYPE_UNKNOWN); }
  | "-" identifier "(" term_list ")"  { $$ = new ATOM(newNegativeATOM(take($2)->c_str(), take($4).get())); }
  ;

plain_atom:
    identifier      { $$ = new ATOM(take($1)->c_str(), nullptr, PREDICATE_NAMES::TYPE_UNKNOWN); }
  | "-" identifier  { $$ = new ATOM(newNegativeATOM(take($2)->c_str(), nullptr)); }
  ;

term_list:
    term_expr                  { $$ = new std::vector<TERM>{*take($1)}; }
  | term_list "," term_expr    { $1->push_back(*take($3)); $$ = $1; }
  ;

builtin_expr:
    comparison_op two_arguments          { $$ = Builtin($1, *take($2)); }
  | "=" two_arguments                    { $$ = Builtin(BUILTIN_EQ, *take($2)); }
  | term_expr comparison_op term_expr    { $$ = Builtin($2, {*take($1), *take($3)}); }
  | assignable_term "=" term_expr        { $$ = Builtin(BUILTIN_EQ, {*take($1), *take($3)}); }
  | "#int" one_argument                  { CheckArithmeticAllowed(); $$ = Builtin(BUILTIN_INT, *take($2)); }
  | "#succ" two_arguments                { CheckArithmeticAllowed(); $$ = Builtin(BUILTIN_SUCC, *take($2)); }
  | arith_op three_arguments             { $$ = Builtin($1, *take($2)); }
  | assignable_term "=" term_expr arith_op term_expr  {
        $$ = Builtin($4, {*take($3), *take($5), *take($1)});
    }
  | maxint_assignment arith_op term_expr  {
        $$ = new ATOM(MaxintArithmeticAtom($2, *take($1), *take($3)));
    }
  ;

aggregate_expr:
    term_expr "<" aggregate_function_expr        { $$ = Aggregate($3, Guard($1, false), NoUpperGuard()); }
  | term_expr "<=" aggregate_function_expr       { $$ = Aggregate($3, Guard($1, true), NoUpperGuard()); }
  | assignable_term "=" aggregate_function_expr  {
        TERM const value = *take($1);
        $$ = Aggregate($3, {value, true}, {value, true});
    }
  | term_expr ">=" aggregate_function_expr       { $$ = Aggregate($3, NoLowerGuard(), Guard($1, true)); }
  | term_expr ">" aggregate_function_expr        { $$ = Aggregate($3, NoLowerGuard(), Guard($1, false)); }
  | aggregate_function_expr "<" term_expr        { $$ = Aggregate($1, NoLowerGuard(), Guard($3, false)); }
  | aggregate_function_expr "<=" term_expr       { $$ = Aggregate($1, NoLowerGuard(), Guard($3, true)); }
  | aggregate_function_expr "=" term_expr        {
        TERM const value = *take($3);
        $$ = Aggregate($1, {value, true}, {value, true});
    }
  | aggregate_function_expr ">=" term_expr       { $$ = Aggregate($1, Guard($3, true), NoUpperGuard()); }
  | aggregate_function_expr ">" term_expr        { $$ = Aggregate($1, Guard($3, false), NoUpperGuard()); }
  | term_expr "<" aggregate_function_expr "<" term_expr    { $$ = Aggregate($3, Guard($1, false), Guard($5, false)); }
  | term_expr "<" aggregate_function_expr "<=" term_expr   { $$ = Aggregate($3, Guard($1, false), Guard($5, true)); }
  | term_expr "<=" aggregate_function_expr "<" term_expr   { $$ = Aggregate($3, Guard($1, true), Guard($5, false)); }
  | term_expr "<=" aggregate_function_expr "<=" term_expr  { $$ = Aggregate($3, Guard($1, true), Guard($5, true)); }
  ;

aggregate_function_expr:
    aggregate_name "{" term_list ":" body_list "}"  {
        $$ = AggregateFunction($1, std::move(*take($3)), take($5)).release();
    }
  ;

aggregate_name:
    "#any"    { $$ = AGGREGATEFUNCTION::ANY; }
  | "#avg"    { $$ = AGGREGATEFUNCTION::AVG; }
  | "#count"  { $$ = AGGREGATEFUNCTION::COUNT; }
  | "#max"    { $$ = AGGREGATEFUNCTION::MAX; }
  | "#min"    { $$ = AGGREGATEFUNCTION::MIN; }
  | "#sum"    { $$ = AGGREGATEFUNCTION::SUM; }
  | "#times"  { $$ = AGGREGATEFUNCTION::TIMES; }
  ;

comparison_op:
    "=="  { $$ = BUILTIN_EQ; }
  | "!="  { $$ = BUILTIN_NE; }
  | "<"   { $$ = BUILTIN_LT; }
  | ">"   { $$ = BUILTIN_GT; }
  | "<="  { $$ = BUILTIN_LE; }
  | ">="  { $$ = BUILTIN_GE; }
  ;

arith_op:
    "+"  { CheckArithmeticAllowed(); $$ = BUILTIN_PLUS; }
  | "*"  { CheckArithmeticAllowed(); $$ = BUILTIN_TIMES; }
  ;

one_argument:
    "(" term_expr ")"                                { $$ = new std::vector<TERM>(newTERMS(take($2).get())); }
  ;

two_arguments:
    "(" term_expr "," term_expr ")"                  { $$ = new std::vector<TERM>(newTERMS(take($2).get(), take($4).get())); }
  ;

three_arguments:
    "(" term_expr "," term_expr "," term_expr ")"    {
        $$ = new std::vector<TERM>(newTERMS(take($2).get(), take($4).get(), take($6).get()));
    }
  ;

term_expr:
    identifier     { $$ = new TERM(IdentifierTerm(take($1)->c_str())); }
  | number_term
  | "_"            { $$ = new TERM(AnonymousVariable()); }
  | maxint_term
  | "-" term_expr  { $$ = new TERM(NegatedTerm(*take($2))); }
  ;

assignable_term:
    identifier     { $$ = new TERM(IdentifierTerm(take($1)->c_str())); }
  | number_term
  | "_"            { $$ = new TERM(AnonymousVariable()); }
  ;

identifier:
    ID
  | "v"  { $$ = new std::string("v"); }
  ;

number_term:
    integer_number  { $$ = new TERM(NumberTerm($1)); }
  ;

maxint_term:
    "#maxint"  { $$ = new TERM(MaxintTerm()); }
  ;

maxint_assignment:
    "#maxint" "=" term_expr  { $$ = $3; }
  ;

constant_definition:
    "#const" identifier "=" integer_number "."  { DefineIntegerConstant(take($2)->c_str(), $4); }
  | "#const" identifier "=" identifier "."      { DefineSymbolicConstant(take($2)->c_str(), take($4)->c_str()); }
  ;

database_statement:
    import_statement
  | export_statement
  ;

import_statement:
    "#import" "(" ID "," user_string "," password_string "," select_string "," ID type_part ")" "."  {
        odbcAddImport(take($3)->c_str(), take($5)->c_str(), take($7)->c_str(), take($9)->c_str(),
                      take($11)->c_str(), take($12)->c_str());
    }
  ;

type_part:
    %empty                    { $$ = new std::string(); }
  | "," ID ":" type_list      { CheckTypeKeyword(*take($2)); $$ = $4; }
  ;

type_list:
    ID
  | type_list "," ID          { *$1 += ", " + *take($3); $$ = $1; }
  ;

export_statement:
    "#export" "(" ID "," user_string "," password_string "," ID "," ID delete_part ")" "."  {
        auto predicate = take($9);
        ODBC_Exports.emplace_back();
        ODBC_Exports.back().setVariables(take($3)->c_str(), take($5)->c_str(), take($7)->c_str(),
                                         take($11)->c_str(), predicate->c_str(), take($12)->c_str());
    }
  | "#exportQueryResult" "(" ID "," user_string "," password_string "," ID delete_part ")" "."  {
        ODBC_Exports.emplace_back();
        ODBC_Exports.back().setVariables(take($3)->c_str(), take($5)->c_str(), take($7)->c_str(),
                                         take($9)->c_str(), "", take($10)->c_str());
    }
  ;

user_string:
    ID  { $$ = Unquoted(take($1), "user string must be enclosed by double quotes").release(); }
  ;

password_string:
    ID  { $$ = Unquoted(take($1), "password string must be enclosed by double quotes").release(); }
  ;

select_string:
    ID  { $$ = Unquoted(take($1), "select string must be enclosed by double quotes").release(); }
  ;

delete_part:
    %empty    { $$ = new std::string(); }
  | "," ID    { $$ = Unquoted(take($2), "delete condition must be enclosed by double quotes").release(); }
  ;

%%
