// Replays stored inputs through one reader's harness, as its libFuzzer
// target would read them, without needing libFuzzer:
//   fuzz_replay READER FOLDER...
// READER is core, planning, diagnosis or sql; every file of each FOLDER
// except README is read, in name order. An input that still crashes ends
// the process with the sanitizers' report or a signal; the name of the input
// goes to the error stream before it is read.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>
#include <vector>

#include "reader_harness.h"

int main(int argc, char** argv) {
    static constexpr std::string_view names[] = {"core", "planning", "diagnosis", "sql"};
    if (argc < 3) {
        std::fputs("usage: fuzz_replay core|planning|diagnosis|sql FOLDER...\n", stderr);
        return 2;
    }
    auto known = std::find(std::begin(names), std::end(names), std::string_view(argv[1]));
    if (known == std::end(names)) {
        std::fprintf(stderr, "unknown reader '%s'\n", argv[1]);
        return 2;
    }
    auto reader = static_cast<FUZZ_READER>(known - std::begin(names));
    std::vector<std::filesystem::path> inputs;
    for (int i = 2; i < argc; ++i)
        for (auto const& entry : std::filesystem::directory_iterator(argv[i]))
            if (entry.is_regular_file() && entry.path().filename() != "README") inputs.push_back(entry.path());
    std::sort(inputs.begin(), inputs.end());
    for (auto const& input : inputs) {
        std::fprintf(stderr, "%s\n", input.c_str());
        std::ifstream file(input, std::ios::binary);
        std::vector<std::uint8_t> data((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        ReadFuzzInput(reader, data.data(), data.size());
    }
    std::fprintf(stderr, "%zu inputs replayed\n", inputs.size());
    return 0;
}
