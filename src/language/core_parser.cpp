/*
 * Drives the generated parser over the scanner's input and counts a parser result of 2 as one
 * parse error.
 */
#include "language/core_parser.h"

#include "language/core_grammar.h"
#include "language/parser_state.h"
#include "language/scanner.h"

int RunCoreParser() {
    int const result = yyparse();
    if (result == 2) ++parser_errors;
    ReleaseScanBuffer();
    return result;
}

void ParseCoreLanguage(std::FILE* input) {
    ScanFile(input);
    RunCoreParser();
}
