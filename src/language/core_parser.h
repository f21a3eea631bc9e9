#pragma once
// Entry point of the core-language parser for the driver.
#include <cstdio>

// Parses the whole of `input` with the core-language parser; statements join
// the global program containers, errors are reported and counted in
// `parser_errors`. The caller sets `parser_file` and `parser_line` first and
// closes the stream afterwards.
void ParseCoreLanguage(std::FILE* input);

// Runs the parser over the scanner's current input (a file's or a string's
// buffer) to its end, then releases the scanner's buffer. A parse the
// parser's stack cannot hold ("memory exhausted") counts as an error, so the
// part of the input left unread never goes unnoticed. Returns the parser's
// result: 0 when the end of the input was reached, 2 after stack exhaustion.
int RunCoreParser();
