#pragma once
// The scanner and parser of hypothesis and observation files, as the rest
// of the diagnosis front-end sees them (diag_scanner.l, diag_grammar.y).
#include <cstdio>

extern std::FILE* diagyyin;  // the file being scanned

// The next token code, or 0 at the end of the input.
int diagyylex();
// Makes `input` the scanner's input from its start.
void diagyyrestart(std::FILE* input);
// Frees everything the scanner holds; the next call starts afresh.
int diagyylex_destroy();
// Parses `diagyyin` to its end (0) or to its first syntax error (1).
int diagyyparse();
// Passes a message to the common parse-error reporter.
void diagyyerror(char const* message);
