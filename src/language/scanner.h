#pragma once
// The core-language scanner as the parser and the parse entries see it.
#include <cstdio>
#include <string>

extern std::FILE* yyin;  // the file being scanned

// The next token code, or 0 at the end of the input (core_scanner.l).
int yylex();

// Makes `input` (standard input when null) the scanner's input, read from
// its start at the beginning of a line. The mode (import line or normal)
// is kept: it belongs to the token stream, not to the input.
void ScanFile(std::FILE* input);

// Makes a copy of `text` the scanner's input until its end. The caller
// releases the buffer with ReleaseScanBuffer once it has parsed.
void ScanText(std::string const& text);

// Frees the scanner's current buffer once its input has been parsed.
void ReleaseScanBuffer();

// Prints one line naming a failure the scanner cannot recover from (the input
// cannot be read, the buffer cannot grow) and ends the run with status 2.
[[noreturn]] void ScannerFatalError(char const* message);
