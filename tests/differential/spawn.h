// Running one engine on one program.
#pragma once

#include <string>
#include <vector>

namespace difftest {

struct Run {
    std::string out, err;
    int status = -1;       // exit status; -1 when killed by a signal
    bool timedOut = false;
};

// Runs argv[0] with the arguments, standard input empty, within `seconds`;
// `scratch` names two files the outputs pass through.
Run runCommand(std::vector<std::string> const& argv, std::string const& scratch, int seconds);

// The command as a shell line, for the message that shows how to rerun it.
std::string shellLine(std::vector<std::string> const& argv);

} // namespace difftest
