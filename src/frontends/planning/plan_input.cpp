#include <cstdio>

#include "frontends/planning/planning.h"
#include "language/parse_error.h"
#include "language/parser_state.h"

void ParsePlanningFile(std::FILE* input) {
    planyyin = input;
    int result = planyyparse();
    // The rest of a file the parser's stack could not hold would otherwise
    // be lost without a word: the run must stop.
    if (result == 2) ++parser_errors;
    ReleasePlanScanner();
}

void planyyerror(char const* message) { yyerror(message); }
