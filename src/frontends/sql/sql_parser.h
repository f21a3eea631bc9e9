#pragma once
// The SQL scanner and parser as the driver and the grammar see them.
#include <cstdio>

extern std::FILE* sqlyyin;   // the ".sql" file being scanned
extern std::FILE* sqlyyout;  // receives the characters no scanner rule matches (standard output unless set)

// The next token of the SQL scanner, or 0 at the end of the input.
int sqlyylex();

// Parses the whole of `sqlyyin` and translates it into rules: 0 when the
// file was accepted, 1 after a syntax error, 2 when the parse stack is
// exhausted.
int sqlyyparse();

// Passes an error of the SQL scanner or parser to the common reporter.
void sqlyyerror(char const* message);

// Reads one ".sql" file from its start with a fresh scanner buffer and
// parses it; returns what sqlyyparse returns. The caller sets
// `parser_file` and `parser_line` and closes the file afterwards. A syntax
// error or an exhausted parse stack is counted in `parser_errors`, like the
// core language's parse errors; the statement it cut short is neither
// translated nor refused.
int ParseSqlFile(std::FILE* input);
