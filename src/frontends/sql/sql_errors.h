#pragma once
// How the SQL front-end refuses a query it cannot translate: it names the
// place on the error stream and ends the process at once with a status of
// its own, before the rule of the SELECT block is built.

// "In statement ending at line N:" and a line end on the error stream, N
// being the scanner's current line.
void SQLParseError();

// "At line N:" and a line end on the error stream.
void SQLLineError();

// Ends the process with `status`; no statistics and no exit routine run.
[[noreturn]] void SQLExit(int status);

// A construct the grammar accepts but the translation does not support:
// "At line N:", then "Error: " `what` " not supported yet." and status 4.
[[noreturn]] void SQLUnsupported(char const* what);
