/* Grammar of hypothesis and observation files. Each statement is handed to
 * its builder as soon as it is complete; the builders append to the
 * hypothesis or observation list.
 *
 * Semantic values are owned pointers. Every action takes ownership of the
 * values it consumes, so each path frees them; values left on the stack
 * when the parse stops are freed by the %destructor.
 *
 * There is no error alternative: the first syntax error ends the parse of
 * the file, keeping the statements read before it; the error is counted, so
 * the run stops after the last input.
 */

%define api.prefix {diagyy}
%define api.token.prefix {DIAGTOK_}
%expect 0

%code requires {
#include <string>
#include <vector>

#include "core/atom.h"
#include "core/literal.h"
#include "core/term.h"
}

%code {
#include <memory>

#include "frontends/diagnosis/diag_scanner.h"
#include "frontends/diagnosis/diagnosis_input.h"

// The parse stack starts with room for 200 states and may grow to 10000;
// the grammar is left-recursive, so it never needs much.
#define YYINITDEPTH 200
#define YYMAXDEPTH 10000

namespace {

template <class T>
std::unique_ptr<T> take(T* value) {
    return std::unique_ptr<T>(value);
}

}  // namespace
}

%union {
    std::string* text;            // NAME and NUMBER
    unsigned line;                // "." : the line of the full stop
    TERM* term;
    std::vector<TERM>* terms;
    ATOM* atom;
    TLITERAL<ATOM>* literal;
}

%destructor { delete $$; } <text> <term> <terms> <atom> <literal>

%token <text> NAME NUMBER
%token ERROR
%token <line> DOT "."
%token COMMA "," LPAREN "(" RPAREN ")" LBRACKET "[" RBRACKET "]" NOT "not"

%type <term> term
%type <terms> terms
%type <atom> atom
%type <literal> literal

%start file

%%

file:
    %empty
  | file statement
  ;

statement:
    literal "."                   { DiagnosisStatement(std::move(*take($1)), $2); }
  | literal "." "[" NUMBER "]"    {
        auto literal = take($1);
        auto weight = take($4);
        DiagnosisWeightedStatement(std::move(*literal), $2, weight->c_str());
    }
  ;

literal:
    atom        { $$ = new TLITERAL<ATOM>(std::move(*take($1)), false); }
  | "not" atom  { $$ = new TLITERAL<ATOM>(std::move(*take($2)), true); }
  ;

atom:
    NAME                 { $$ = new ATOM(DiagnosisAtom(take($1)->c_str(), nullptr)); }
  | NAME "(" terms ")"   {
        auto name = take($1);
        auto arguments = take($3);
        $$ = new ATOM(DiagnosisAtom(name->c_str(), arguments.get()));
    }
  ;

terms:
    term            { $$ = new std::vector<TERM>(1, *take($1)); }
  | terms "," term  { $$ = $1; $$->push_back(*take($3)); }
  ;

term:
    NAME    { $$ = new TERM(TERM::constant(*take($1))); }
  | NUMBER  { $$ = new TERM(DiagnosisNumber(take($1)->c_str())); }
  ;

%%
