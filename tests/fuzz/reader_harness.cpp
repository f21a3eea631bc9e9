#include "reader_harness.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/internal_error.h"
#include "core/options.h"
#include "driver/input_files.h"
#include "driver/run_state.h"
#include "frontends/sql/sql_parser.h"

namespace {

struct READER_REFUSED {
    int status;  // the status the program would have ended with
};

int refuseByException(int status) { throw READER_REFUSED{status}; }

// The folder of this process's input files, made on first use and removed
// when the process ends. The file name selects the reader, as on the
// command line.
struct INPUT_FOLDER {
    std::filesystem::path path;
    INPUT_FOLDER() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kaldro-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        path = pattern;
    }
    ~INPUT_FOLDER() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

std::filesystem::path const& inputFolder() {
    static INPUT_FOLDER const folder;
    return folder.path;
}

// The options of a run that selects the reader, the file name it reads.
char const* selectReader(FUZZ_READER reader, bool observations) {
    switch (reader) {
    case READER_PLANNING: OptionFrontend = FRONTEND_PLANNING_C; return "input.plan";
    case READER_DIAGNOSIS:
        OptionFrontend = FRONTEND_ABDUCTIVE_DIAGNOSIS;
        return observations ? "input.obs" : "input.hyp";
    case READER_SQL: OptionFrontend = FRONTEND_SQL; return "input.sql";
    default: OptionFrontend = FRONTEND_PLAIN; return "input.dl";
    }
}

}  // namespace

void ReadFuzzInput(FUZZ_READER reader, std::uint8_t const* data, std::size_t size) {
    if (reader == READER_ANY) {
        if (size == 0) return;
        reader = static_cast<FUZZ_READER>(data[0] % 4);
        ++data;
        --size;
    }
    bool observations = false;
    if (reader == READER_DIAGNOSIS) {
        if (size == 0) return;
        observations = data[0] % 2 != 0;
        ++data;
        --size;
    }

    ResetRunState();
    RUN_END end;
    end.finish = refuseByException;
    SetRunEnd(end);
    OptionSilent = true;
    // What the SQL scanner skips is echoed: not on the harness's output.
    static std::FILE* const discarded = std::fopen("/dev/null", "w");
    sqlyyout = discarded;
    PrepareRun();

    std::string name = (inputFolder() / selectReader(reader, observations)).string();
    std::FILE* file = std::fopen(name.c_str(), "w");
    if (!file) std::abort();
    if (size > 0) std::fwrite(data, 1, size, file);
    if (std::fclose(file) != 0) std::abort();
    char program[] = "fuzz";
    char* argv[] = {program, name.data(), nullptr};
    try {
        ReadInputFiles(2, argv);
    } catch (READER_REFUSED const&) {
    }
}
