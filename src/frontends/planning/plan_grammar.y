/* Grammar of the planning languages C and K. The parser builds no tree:
 * each statement and declaration is checked and stored as soon as it is
 * complete (plan_statements.h), and the goal query replaces any earlier
 * one. Language C differs only in the checks and in how some statements
 * are read.
 *
 * Semantic values are owned pointers; each action takes ownership of what
 * it consumes (`take`), and the %destructor frees what error recovery
 * drops.
 *
 * Error recovery happens only at the outermost level: after a syntax error
 * the rest of the file is skipped, and every skipped token counts as one
 * more error.
 */

%define api.prefix {planyy}
%define api.token.prefix {PTOK_}
%expect 0

%code requires {
#include <string>
#include <utility>

#include "frontends/planning/plan_records.h"

// The if and after literals of a statement; a missing part is null.
struct PLAN_CONDITIONS {
    KLITERALS* ifs = nullptr;
    KLITERALS* afters = nullptr;
};
}

%code {
#include <memory>

#include "core/options.h"
#include "frontends/planning/plan_checks.h"
#include "frontends/planning/plan_statements.h"
#include "frontends/planning/plan_tables.h"
#include "frontends/planning/planning.h"
#include "language/parser_state.h"

#define YYINITDEPTH 200
#define YYMAXDEPTH 10000

int planyylex();

namespace {

template <class T>
std::unique_ptr<T> take(T* value) {
    return std::unique_ptr<T>(value);
}

KPARAMLIST* Params(std::initializer_list<std::string*> terms) {
    auto list = std::make_unique<KPARAMLIST>();
    for (std::string* term : terms) list->push_back(*take(term));
    return list.release();
}

KATOM* Builtin(std::string name, KPARAMLIST* params) {
    auto atom = std::make_unique<KATOM>();
    atom->name = std::move(name);
    atom->params = *take(params);
    return atom.release();
}

KATOM* Atom(bool negative, std::string* name, KPARAMLIST* params) {
    auto atom = std::make_unique<KATOM>();
    atom->negative = negative;
    atom->name = *take(name);
    if (params) atom->params = *take(params);
    return atom.release();
}

KLITERAL* Literal(bool naf, KATOM* atom) {
    auto literal = std::make_unique<KLITERAL>();
    literal->naf = naf;
    literal->atom = *take(atom);
    return literal.release();
}

struct CONDITIONS_OWNER {
    std::unique_ptr<KLITERALS> ifs, afters;
};

CONDITIONS_OWNER takeConditions(PLAN_CONDITIONS* conditions) {
    std::unique_ptr<PLAN_CONDITIONS> owned(conditions);
    return {std::unique_ptr<KLITERALS>(owned->ifs), std::unique_ptr<KLITERALS>(owned->afters)};
}

}  // namespace
}

%union {
    std::string* text;
    int number;
    KATOM* atom;
    KLITERAL* literal;
    KLITERALS* literals;
    KPARAMLIST* params;
    PLAN_CONDITIONS* conditions;
}

%token INITIALLY GOAL CAUSED IF AFTER ACTIONS FLUENTS NONEXECUTABLE EXECUTABLE
%token NOCONCURRENCY SECUREPLAN INERTIAL ALWAYS DEFAULT REQUIRES COSTS WHERE
%token TOTAL FORBIDDEN FALSE TIME NOT COMMA DOT COLON MINUS PLUS TIMES EQUAL BAR
%token LPAREN RPAREN EQ NE LT GT LE GE QUERY MAXINT INT SUCC ANON ERROR
%token <text> ID NUMBER

%type <literals> requires_part where_part literal_list
%type <text> cost_spec cost_value term identifier comparison arith_op
%type <number> integer numeral
%type <conditions> conditions
%type <atom> caused_head simple_atom atom_form builtin
%type <literal> literal
%type <params> term_list one_term_args two_term_args three_term_args

%destructor { delete $$; } <text> <atom> <literal> <literals> <params>
%destructor { delete $$->ifs; delete $$->afters; delete $$; } <conditions>

%%

plan_file
    : sections
    | skipped_rest
    ;

/* After a syntax error every remaining token is dropped and counted. */
skipped_rest
    : error { ++parser_errors; }
    | skipped_rest any_token { ++parser_errors; }
    ;

any_token
    : INITIALLY | GOAL | CAUSED | IF | AFTER | ACTIONS | FLUENTS | NONEXECUTABLE
    | EXECUTABLE | NOCONCURRENCY | SECUREPLAN | INERTIAL | ALWAYS | DEFAULT
    | REQUIRES | COSTS | WHERE | TOTAL | FORBIDDEN | FALSE | TIME | NOT | COMMA
    | DOT | COLON | MINUS | PLUS | TIMES | EQUAL | BAR | LPAREN | RPAREN | EQ
    | NE | LT | GT | LE | GE | QUERY | MAXINT | INT | SUCC | ANON | ERROR
    | ID { delete $1; } | NUMBER { delete $1; }
    ;

sections
    : %empty
    | sections declaration_section
    | sections statement_section
    ;

declaration_section
    : ACTIONS { declType = 0; } COLON declaration_list
    | FLUENTS { declType = 1; } COLON declaration_list
    ;

declaration_list
    : declaration_line
    | declaration_list declaration_line
    ;

declaration_line
    : atom_form requires_part DOT {
          auto atom = take($1);
          auto requires_ = take($2);
          storeDeclaration(*atom, requires_.get());
      }
    | atom_form requires_part COSTS cost_spec { timeAllowed = true; } where_part { timeAllowed = false; } DOT {
          auto atom = take($1);
          auto requires_ = take($2);
          auto costs = take($4);
          auto where = take($6);
          storeDeclarationWithCosts(*atom, requires_.get(), *costs, where.get());
      }
    ;

requires_part
    : %empty { $$ = nullptr; }
    | REQUIRES literal_list { $$ = $2; }
    ;

where_part
    : %empty { $$ = nullptr; }
    | WHERE literal_list { $$ = $2; }
    ;

cost_spec
    : cost_value {
          costsUsed = true;
          $$ = $1;
          $$->append(":1");
      }
    | cost_value COLON cost_value {
          costsUsed = true;
          costLevelsUsed = true;
          auto level = take($3);
          $$ = $1;
          $$->append(":").append(*level);
      }
    ;

cost_value
    : TIME { $$ = new std::string("T$1"); }
    | integer { $$ = new std::string(std::to_string($1)); }
    | identifier {
          $$ = $1;
          if (!($$->front() >= 'A' && $$->front() <= 'Z'))
              planError("Action costs or cost levels should be 'time', a number, or a variable");
      }
    ;

statement_section
    : INITIALLY { init = true; } COLON statement_list
    | ALWAYS { init = false; } COLON statement_list
    | GOAL COLON goal_query
    ;

statement_list
    : statement DOT
    | statement_list statement DOT
    ;

caused_head
    : atom_form { $$ = $1; }
    | FALSE { $$ = nullptr; }
    ;

conditions
    : %empty { $$ = new PLAN_CONDITIONS{}; }
    | IF literal_list { $$ = new PLAN_CONDITIONS{$2, nullptr}; }
    | AFTER literal_list { $$ = new PLAN_CONDITIONS{nullptr, $2}; }
    | IF literal_list AFTER literal_list { $$ = new PLAN_CONDITIONS{$2, $4}; }
    ;

statement
    : CAUSED caused_head conditions {
          auto head = take($2);
          auto c = takeConditions($3);
          processRule(head.get(), c.ifs.get(), c.afters.get(), false);
      }
    | atom_form {
          auto atom = take($1);
          processRule(atom.get(), nullptr, nullptr, false);
      }
    | NONEXECUTABLE literal_list conditions {
          auto list = take($2);
          auto c = takeConditions($3);
          storeNonexecutable(list.get(), c.ifs.get(), c.afters.get());
      }
    | FORBIDDEN literal_list {
          auto list = take($2);
          processRule(nullptr, list.get(), nullptr, false);
      }
    | FORBIDDEN literal_list AFTER literal_list {
          auto list = take($2);
          auto after = take($4);
          processRule(nullptr, list.get(), after.get(), false);
      }
    | EXECUTABLE atom_form conditions {
          auto atom = take($2);
          auto c = takeConditions($3);
          storeExecutable(*atom, c.ifs.get(), c.afters.get());
      }
    | INERTIAL literal_list conditions {
          auto list = take($2);
          auto c = takeConditions($3);
          storeInertial(list.get(), c.ifs.get(), c.afters.get());
      }
    | TOTAL atom_form conditions {
          auto atom = take($2);
          auto c = takeConditions($3);
          storeTotal(*atom, c.ifs.get(), c.afters.get());
      }
    | DEFAULT literal_list {
          auto list = take($2);
          storeDefault(list.get());
      }
    | NOCONCURRENCY { storeNoConcurrency(); }
    | SECUREPLAN { storeSecurePlan(); }
    ;

simple_atom
    : identifier { $$ = Atom(false, $1, nullptr); }
    | MINUS identifier { $$ = Atom(true, $2, nullptr); }
    ;

integer
    : numeral {
          $$ = $1;
          if (MaxInteger != -1 && $$ > MaxInteger) planError("number outside of given integer range");
      }
    | MAXINT {
          $$ = MaxInteger;
          if (MaxInteger == -1) planError("#maxint used but no upper integer bound (option -N) given");
      }
    ;

numeral
    : NUMBER {
          $$ = std::stoi(*take($1));
          if ($$ > MaxIntegerSeen) MaxIntegerSeen = $$;
      }
    ;

literal_list
    : %empty { $$ = nullptr; }
    | literal {
          $$ = new KLITERALS;
          $$->push_back(*take($1));
      }
    | literal_list COMMA literal {
          $$ = $1 ? $1 : new KLITERALS;
          $$->push_back(*take($3));
      }
    ;

literal
    : atom_form { $$ = Literal(false, $1); }
    | NOT atom_form {
          $$ = Literal(true, $2);
          if (OptionFrontend == FRONTEND_PLANNING_C)
              planError("Negation as failure not allowed in Planning Language C");
      }
    | builtin { $$ = Literal(false, $1); }
    ;

goal_query
    : literal_list QUERY LPAREN numeral RPAREN { setGoal(take($1).get(), $4); }
    | literal_list QUERY { setGoal(take($1).get(), -1); }
    ;

atom_form
    : simple_atom { $$ = $1; }
    | identifier LPAREN term_list RPAREN { $$ = Atom(false, $1, $3); }
    | MINUS identifier LPAREN term_list RPAREN { $$ = Atom(true, $2, $4); }
    ;

builtin
    : INT one_term_args { $$ = Builtin("#int", $2); }
    | SUCC two_term_args { $$ = Builtin("#succ", $2); }
    | comparison two_term_args { $$ = Builtin(*take($1), $2); }
    | term comparison term { $$ = Builtin(*take($2), Params({$1, $3})); }
    | arith_op three_term_args { $$ = Builtin(*take($1), $2); }
    | term EQUAL term arith_op term { $$ = Builtin(*take($4), Params({$3, $5, $1})); }
    ;

term_list
    : term { $$ = Params({$1}); }
    | term_list COMMA term {
          $$ = $1;
          $$->push_back(*take($3));
      }
    ;

one_term_args
    : LPAREN term RPAREN { $$ = Params({$2}); }
    ;

two_term_args
    : LPAREN term COMMA term RPAREN { $$ = Params({$2, $4}); }
    ;

three_term_args
    : LPAREN term COMMA term COMMA term RPAREN { $$ = Params({$2, $4, $6}); }
    ;

comparison
    : EQ { $$ = new std::string("=="); }
    | NE { $$ = new std::string("!="); }
    | LT { $$ = new std::string("<"); }
    | GT { $$ = new std::string(">"); }
    | LE { $$ = new std::string("<="); }
    | GE { $$ = new std::string(">="); }
    ;

arith_op
    : PLUS { $$ = new std::string("+"); }
    | TIMES { $$ = new std::string("*"); }
    ;

identifier
    : ID { $$ = $1; }
    ;

term
    : identifier { $$ = $1; }
    | integer { $$ = new std::string(std::to_string($1)); }
    | ANON { $$ = new std::string("_"); }
    | TIME {
          $$ = new std::string("T$1");
          if (!timeAllowed) planError("Keyword 'time' not allowed here");
      }
    ;

%%
