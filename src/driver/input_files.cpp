/*
 * Feeds each command-line argument that does not begin with "-" to a parser chosen by the file
 * name's suffix, then standard input when asked. The parser's file name and line are set before
 * every parse, and a file that cannot be opened is skipped after a yyerror message.
 */
#include "driver/input_files.h"

#include <cstdio>
#include <iostream>
#include <memory>

#include "core/options.h"
#include "core/user_error.h"
#include "driver/driver_settings.h"
#include "driver/option_values.h"
#include "frontends/diagnosis/diagnosis_input.h"
#include "frontends/planning/planning.h"
#include "frontends/sql/sql_parser.h"
#include "language/core_parser.h"
#include "language/parse_error.h"
#include "language/parser_state.h"

namespace {

// Lets unique_ptr close the file when readFile returns.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// A front-end's input given without its front-end ends the run at once.
[[noreturn]] void frontendNotSelected(char const* message) { ExitOnUserError(message); }

void readFile(char const* name) {
    parser_file = name;
    parser_line = 0;
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(name, "r"));
    if (!file) {
        // Counted, so that a mistyped name stops the run instead of
        // silently answering for a smaller program.
        yyerror("can't open input");
        ++parser_errors;
        return;
    }
    if (OptionVerbosity) std::cout << "Reading \"" << name << "\"\n";
    parser_line = 1;
    // Both diagnosis suffixes share one parser; the flag tells an observation file from a
    // hypothesis file.
    if (isSuffix(name, ".hyp") || isSuffix(name, ".obs")) {
        ParseDiagnosisFile(file.get(), isSuffix(name, ".obs"));
    } else if (isSuffix(name, ".sql")) {
        // The front-end check comes before any parsing, so a mismatched file ends the run with
        // nothing read from it.
        if (OptionFrontend != FRONTEND_SQL) frontendNotSelected("SQL frontend not selected.");
        ParseSqlFile(file.get());
    } else if (isSuffix(name, ".plan")) {
        if (OptionFrontend != FRONTEND_PLANNING_C && OptionFrontend != FRONTEND_PLANNING_K)
            frontendNotSelected("No planning frontend selected.");
        ParsePlanningFile(file.get());
    } else {
        ParseCoreLanguage(file.get());
    }
    file.reset();
    if (OptionVerbosity) std::cout << '\n';
}

}  // namespace

void ReadInputFiles(int argc, char** argv) {
    ParserStateInternal = false;
    for (int i = 1; i < argc; ++i)
        if (argv[i][0] != '-') readFile(argv[i]);
    if (readStdin) {
        // Standard input comes last, parsed as core language under an empty file name.
        parser_file = "";
        parser_line = 1;
        ParseCoreLanguage(stdin);
    }
}
