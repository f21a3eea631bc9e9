/*
 * Prints parser messages and runs generated text through the core parser. ReportParseError counts
 * what yyerror prints and ReportParseWarning does not; parseStringStream uses that count to judge
 * its own parse.
 */
#include "language/parse_error.h"

#include <iostream>

#include "core/options.h"
#include "language/core_parser.h"
#include "language/parser_state.h"
#include "language/scanner.h"

int yyerror(char const* msg) {
    std::ostream& err = std::cerr;
    if (ParserStateInternal) {
        err << "Internal parser invocation: " << msg << ".\n";
        return 0;
    }
    if (OptionVerbosity) err << (WhoAmI ? WhoAmI : "") << " (";
    if (parser_file && *parser_file) err << parser_file << ": ";
    err << "line " << parser_line;
    if (OptionVerbosity) err << ")";
    err << ": " << msg << ".\n";
    return 0;
}

void ReportParseError(std::string const& message) {
    yyerror(message.c_str());
    ++parser_errors;
}

void ReportParseWarning(std::string const& message) { yyerror(message.c_str()); }

bool parseStringStream(std::ostringstream& text) {
    int const errorsBefore = parser_errors;
    ScanText(text.str());
    RunCoreParser();
    // Success compares counts from before and after, so earlier errors do not fail this parse;
    // emptying the stream lets the caller refill it.
    text.str("");
    return parser_errors == errorsBefore;
}
