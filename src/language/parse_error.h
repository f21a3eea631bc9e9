#pragma once

// The one error reporter of every parser: writes one message line on the
// standard error stream, naming the file and line of the user's input, or
// "Internal parser invocation: " for text the system generated itself.
// It does not count: a caller reporting an error adds one to
// `parser_errors` itself, a caller reporting a warning does not. Returns 0.
int yyerror(char const* msg);
