#pragma once
// Entry point of the core-language parser for the driver.
#include <cstdio>

// Parses the whole of `input` with the core-language parser; statements join
// the global program containers, errors are reported and counted in
// `parser_errors`. The caller sets `parser_file` and `parser_line` first and
// closes the stream afterwards.
void ParseCoreLanguage(std::FILE* input);
