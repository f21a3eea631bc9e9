// libFuzzer target over one reader of the system: the core language, the
// planning language, diagnosis hypotheses and observations, or SQL. The
// reader is chosen when the target is built (KALDRO_FUZZ_READER: 0 core,
// 1 planning, 2 diagnosis, 3 SQL); a value of 4 lets the first byte of
// every input choose instead. The diagnosis target reads hypotheses, or
// observations when the first byte is odd (that byte is not part of them).
//
// The input is read exactly as a file named on the command line would be.
// A reader that refuses its input at once ends the process in the program;
// here its exit becomes an exception, so that one refusal does not end the
// whole fuzzing run. Memory errors, undefined behaviour and internal errors
// stay crashes.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "core/options.h"
#include "core/predicate_names.h"
#include "core/program.h"
#include "core/atom.h"
#include "core/user_error.h"
#include "frontends/diagnosis/diagnosis_input.h"
#include "language/object_ids.h"
#include "frontends/planning/plan_tables.h"
#include "frontends/planning/planning.h"
#include "frontends/sql/sql_parser.h"
#include "language/core_parser.h"
#include "language/database_statements.h"
#include "language/parser_state.h"
#include "../common/program_state.h"

#ifndef KALDRO_FUZZ_READER
#define KALDRO_FUZZ_READER 4
#endif

namespace {

struct ReaderRefused {
    int status;  // the status the program would have ended with
};

[[noreturn]] void refuseByException(int status) { throw ReaderRefused{status}; }

// What a run sets up before its first input: the built-ins at their codes,
// the default object; then each input starts from empty containers, so that
// memory does not grow with the number of inputs.
void startInput() {
    static bool builtinsEntered = false;
    if (!builtinsEntered) {
        static char const* const names[10] = {"==", "!=", "<", ">", "<=", ">=", "#int", "#succ", "+", "*"};
        for (unsigned code = 0; code < 10; ++code)
            ATOM::Predicates.add(names[code], static_cast<unsigned>(builtin_arity[code]),
                                 PREDICATE_NAMES::TYPE_BUILTIN);
        UserErrorHook = refuseByException;
        OptionSilent = true;
        sqlyyout = std::fopen("/dev/null", "w");  // what the SQL scanner skips is echoed there
        builtinsEntered = true;
    }
    ClearProgramState();
    diagH.clear();
    diagO.clear();
    declarations.clear();
    krules.clear();
    Goal.reset();
    parser_errors = 0;
    parser_file = "fuzz";
    parser_line = 1;
    ParserStateInternal = false;
}

void read(int reader, std::FILE* file, bool observations) {
    switch (reader) {
    case 0: ParseCoreLanguage(file); break;
    case 1: ParsePlanningFile(file); break;
    case 2: ParseDiagnosisFile(file, observations); break;
    default: ParseSqlFile(file); break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
    int reader = KALDRO_FUZZ_READER;
    if (reader == 4) {
        if (size == 0) return 0;
        reader = data[0] % 4;
        ++data;
        --size;
    }
    bool observations = false;
    if (reader == 2) {
        if (size == 0) return 0;
        observations = data[0] % 2 != 0;
        ++data;
        --size;
    }
    startInput();
    // Each reader keeps the option variables of a run that selected it.
    OptionFrontend = reader == 1 ? 6 : reader == 2 ? 3 : reader == 3 ? 5 : 0;
    std::FILE* file = std::tmpfile();
    if (!file) return 0;
    if (size > 0) std::fwrite(data, 1, size, file);
    std::rewind(file);
    try {
        read(reader, file, observations);
    } catch (ReaderRefused const&) {
    }
    std::fclose(file);
    return 0;
}
