// Running a program with a time limit and its outputs in files: the child
// runs under "timeout", which ends it and its children when the time is up.
#include "spawn.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

// Passed to the child, so it inherits this process's environment, PATH included.
extern char** environ;

namespace difftest {

namespace {

// A file that cannot be opened reads as an empty string.
std::string slurp(std::string const& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

} // namespace

Run runCommand(std::vector<std::string> const& argv, std::string const& scratch, int seconds) {
    // timeout sends its terminating signal at the limit and a kill signal 5 seconds later.
    std::vector<std::string> full = {"timeout", "-k", "5", std::to_string(seconds)};
    full.insert(full.end(), argv.begin(), argv.end());
    std::vector<char*> args;
    for (auto& a : full) args.push_back(a.data());
    args.push_back(nullptr);
    // The output files are truncated on each run and removed afterwards, so concurrent callers
    // need distinct scratch prefixes.
    std::string outPath = scratch + ".out", errPath = scratch + ".err";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Standard input is empty so the child cannot wait for input.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    Run run;
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, "timeout", &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        // Spawn failure leaves the status at its default and the output empty.
        run.err = "cannot start " + argv[0];
        return run;
    }
    int status = 0;
    // Retried until waitpid succeeds, for instance after an interruption.
    while (waitpid(pid, &status, 0) < 0) {}
    if (WIFEXITED(status)) run.status = WEXITSTATUS(status);
    // timeout ends with 124 when the time ran out and 137 when it had to kill; a child that itself
    // exits with either counts as timed out too.
    run.timedOut = run.status == 124 || run.status == 137;
    run.out = slurp(outPath);
    run.err = slurp(errPath);
    unlink(outPath.c_str());
    unlink(errPath.c_str());
    return run;
}

std::string shellLine(std::vector<std::string> const& argv) {
    std::string line;
    for (auto const& a : argv) {
        // Empty arguments and those holding shell-special characters are wrapped in single quotes,
        // so "a b" becomes 'a b'.
        bool plain = a.find_first_of(" '\"$*?;&|<>()[]{}") == std::string::npos && !a.empty();
        line += (line.empty() ? "" : " ") + (plain ? a : "'" + a + "'");
    }
    return line;
}

} // namespace difftest
