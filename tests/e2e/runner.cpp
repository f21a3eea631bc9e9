// End-to-end case runner: runs one program over every case of a .cases file
// and compares standard output, standard error and exit status exactly.
//
// Case file format. Lines that begin with "@@ " are directives; every other
// line belongs to the section opened by the last directive.
//   @@ case NAME          starts a case (lines before the first case are comments)
//   @@ args A B 'C D'     command-line arguments; single quotes group, '' is empty
//   @@ file NAME          content of an input file written into the case's folder
//   @@ stdin              content fed to standard input (default: nothing)
//   @@ stdout [re|unordered]  expected standard output (default: empty)
//   @@ stderr [re|unordered]  expected standard error (default: empty)
//   @@ status N           expected exit status (default: 0)
//   @@ noeol              the section's last line has no line end
// With "re" each expected line is a regular expression that must match the
// whole corresponding output line. With "unordered" the lines must be the
// same but may come in any order: the four programs may meet the answer sets
// of one program in different orders. A content line that must begin with "@@ "
// is written as "@@@@ ". The program always runs with argv[0] = "kaldro", in
// a fresh temporary folder that holds the case's files.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Expected {
    std::string text;
    bool regex = false;
    bool unordered = false;
};

struct Case {
    std::string name;
    int line = 0;
    std::vector<std::string> args;
    std::vector<std::pair<std::string, std::string>> files;
    std::string stdinText;
    Expected out, err;
    int status = 0;
};

struct RunResult {
    std::string out, err;
    int status = -1;
    bool timedOut = false;
};

std::vector<std::string> splitArgs(std::string const& text) {
    std::vector<std::string> args;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ') ++i;
        if (i >= text.size()) break;
        std::string arg;
        while (i < text.size() && text[i] != ' ') {
            if (text[i] == '\'') {
                size_t close = text.find('\'', i + 1);
                if (close == std::string::npos) close = text.size();
                arg += text.substr(i + 1, close - i - 1);
                i = close + 1;
            } else {
                arg += text[i++];
            }
        }
        args.push_back(arg);
    }
    return args;
}

std::vector<Case> parseCases(std::string const& path) {
    std::ifstream in(path);
    if (!in) {
        std::cerr << "cannot read " << path << "\n";
        std::exit(2);
    }
    std::vector<Case> cases;
    std::string* section = nullptr;  // where content lines go
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (line.rfind("@@ ", 0) != 0) {
            if (line.rfind("@@@@ ", 0) == 0) line = line.substr(2);
            if (section) *section += line + "\n";
            continue;
        }
        std::string directive = line.substr(3);
        std::string word = directive.substr(0, directive.find(' '));
        std::string rest = directive.size() > word.size() ? directive.substr(word.size() + 1) : "";
        if (word == "case") {
            cases.emplace_back();
            cases.back().name = rest;
            cases.back().line = lineNo;
            section = nullptr;
            continue;
        }
        if (cases.empty()) {
            std::cerr << path << ":" << lineNo << ": directive before the first case\n";
            std::exit(2);
        }
        Case& c = cases.back();
        if (word == "args") {
            c.args = splitArgs(rest);
            section = nullptr;
        } else if (word == "file") {
            c.files.emplace_back(rest, "");
            section = &c.files.back().second;
        } else if (word == "stdin") {
            section = &c.stdinText;
        } else if (word == "stdout" || word == "stderr") {
            Expected& e = word == "stdout" ? c.out : c.err;
            e.regex = rest == "re";
            e.unordered = rest == "unordered";
            section = &e.text;
        } else if (word == "status") {
            c.status = std::atoi(rest.c_str());
            section = nullptr;
        } else if (word == "noeol") {
            if (section && !section->empty() && section->back() == '\n') section->pop_back();
        } else {
            std::cerr << path << ":" << lineNo << ": unknown directive '" << word << "'\n";
            std::exit(2);
        }
    }
    return cases;
}

void writeAll(int fd, std::string const& data) {
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = write(fd, data.data() + done, data.size() - done);
        if (n <= 0) return;  // the program closed its input early
        done += static_cast<size_t>(n);
    }
}

RunResult run(std::string const& program, Case const& c, std::filesystem::path const& dir) {
    int inPipe[2], outPipe[2], errPipe[2];
    if (pipe(inPipe) || pipe(outPipe) || pipe(errPipe)) {
        perror("pipe");
        std::exit(2);
    }
    pid_t pid = fork();
    if (pid == 0) {
        dup2(inPipe[0], 0);
        dup2(outPipe[1], 1);
        dup2(errPipe[1], 2);
        for (int fd : {inPipe[0], inPipe[1], outPipe[0], outPipe[1], errPipe[0], errPipe[1]}) close(fd);
        if (chdir(dir.c_str()) != 0) _exit(126);
        std::vector<char*> argv;
        std::string argv0 = "kaldro";
        argv.push_back(argv0.data());
        std::vector<std::string> args = c.args;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    close(inPipe[0]);
    close(outPipe[1]);
    close(errPipe[1]);
    signal(SIGPIPE, SIG_IGN);
    writeAll(inPipe[1], c.stdinText);
    close(inPipe[1]);

    RunResult result;
    pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
    int open = 2;
    int waitedMs = 0;
    const int limitMs = 120000;
    char buffer[65536];
    while (open > 0) {
        int ready = poll(fds, 2, 1000);
        if (ready == 0) {
            waitedMs += 1000;
            if (waitedMs >= limitMs) {
                kill(pid, SIGKILL);
                result.timedOut = true;
                break;
            }
            continue;
        }
        if (ready < 0 && errno == EINTR) continue;
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n <= 0) {
                close(fds[i].fd);
                fds[i].fd = -1;
                --open;
            } else {
                (i == 0 ? result.out : result.err).append(buffer, static_cast<size_t>(n));
            }
        }
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFEXITED(status)) result.status = WEXITSTATUS(status);
    else if (WIFSIGNALED(status)) result.status = 128 + WTERMSIG(status);
    return result;
}

std::vector<std::string> lines(std::string const& text) {
    std::vector<std::string> result;
    std::string current;
    for (char ch : text) {
        if (ch == '\n') {
            result.push_back(current);
            current.clear();
        } else {
            current += ch;
        }
    }
    if (!current.empty()) result.push_back(current);
    return result;
}

bool matches(Expected const& e, std::string const& actual) {
    if (e.unordered) {
        std::vector<std::string> want = lines(e.text), got = lines(actual);
        std::sort(want.begin(), want.end());
        std::sort(got.begin(), got.end());
        return want == got && (e.text.empty() || actual.empty() || e.text.back() == actual.back());
    }
    if (!e.regex) return e.text == actual;
    if (!e.text.empty() && !actual.empty() && (e.text.back() == '\n') != (actual.back() == '\n')) return false;
    std::vector<std::string> want = lines(e.text), got = lines(actual);
    if (want.size() != got.size()) return false;
    for (size_t i = 0; i < want.size(); ++i)
        if (!std::regex_match(got[i], std::regex(want[i]))) return false;
    return true;
}

void report(char const* what, Expected const& e, std::string const& actual) {
    std::cout << "  " << what << " expected" << (e.regex ? " (patterns)" : "") << ":\n" << e.text
              << (e.text.empty() || e.text.back() != '\n' ? "<no line end>\n" : "")
              << "  " << what << " actual:\n" << actual
              << (actual.empty() || actual.back() != '\n' ? "<no line end>\n" : "");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: e2e_runner PROGRAM CASES\n";
        return 2;
    }
    std::string program = std::filesystem::absolute(argv[1]).string();
    std::vector<Case> cases = parseCases(argv[2]);
    int passed = 0, failed = 0;
    std::filesystem::path base = std::filesystem::temp_directory_path() /
                                 ("kaldro-e2e-" + std::to_string(getpid()));
    for (Case const& c : cases) {
        std::filesystem::path dir = base / std::to_string(passed + failed);
        std::filesystem::create_directories(dir);
        for (auto const& [name, content] : c.files) {
            std::ofstream(dir / name, std::ios::binary) << content;
        }
        RunResult r = run(program, c, dir);
        bool ok = !r.timedOut && r.status == c.status && matches(c.out, r.out) && matches(c.err, r.err);
        if (ok) {
            ++passed;
        } else {
            ++failed;
            std::cout << "FAIL " << argv[2] << ":" << c.line << " " << c.name << "\n";
            if (r.timedOut) std::cout << "  timed out\n";
            if (r.status != c.status)
                std::cout << "  status expected " << c.status << ", actual " << r.status << "\n";
            if (!matches(c.out, r.out)) report("stdout", c.out, r.out);
            if (!matches(c.err, r.err)) report("stderr", c.err, r.err);
        }
    }
    std::filesystem::remove_all(base);
    std::cout << passed << " passed, " << failed << " failed\n";
    return failed == 0 && passed > 0 ? 0 : 1;
}
