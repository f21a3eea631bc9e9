// Differential test: random programs (fixed seeds) and the reproductions
// under cases/ go to every KALDRO program and to an independent engine
// ("clingo", run as a black box); the answers must agree as sets. Each
// program runs under the default options and under the option settings
// drawn for its seed (or named by its case), which must not change the
// answers; a setting that keeps the written body order may instead refuse
// a comparison written before its binding, with the refusal's message. A
// disagreement prints the program, the options, both answers and how to
// rerun it.
//
//   difftest --program PATH... [--seeds N] [--first S] [--seed S]
//            [--cases DIR] [--case FILE] [--jobs J] [--keep DIR]
//            [--budget SECONDS]
//
// With a budget, no random seed starts once that many seconds have passed
// since the start, so a slow machine compares fewer seeds instead of
// running past a time limit; the cases and --seed seeds always run.
//
// Ends with 0 when everything agrees, 1 on a disagreement, 2 on a usage
// error and 77 (reported as skipped) when clingo is not installed.
#include "answers.h"
#include "generator.h"
#include "option_settings.h"
#include "spawn.h"
#include "text_join.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;
using namespace difftest;

namespace {

constexpr int skipped = 77;
constexpr int timeLimit = 60; // seconds per engine run

// One program to compare: generated from a seed or read from a case file.
struct Job {
    std::string name;       // "seed 17" or the case file's name
    bool optional = false;  // one of the --seeds range: skipped once the budget is spent
    std::string rerun;      // the command that repeats it
    Task task;
    int maxint = 0;
    std::string kaldro, clingo;
    int variant = 0;        // picks a search option that must not change the answer
    std::vector<OptionSetting> settings; // run besides the default options
    bool mayRefuse = false; // a setting that keeps the written order may refuse the program
};

struct Settings {
    std::vector<std::string> programs;
    std::string clingo = "clingo";
    std::string scratch;
    std::string keep;
};

std::mutex outputLock;

bool onPath(std::string const& name) {
    char const* path = std::getenv("PATH");
    std::istringstream dirs(path ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');)
        if (!dir.empty() && access((dir + "/" + name).c_str(), X_OK) == 0) return true;
    return false;
}

// Search options that change how an answer is found, never which.
std::vector<std::string> searchOptions(int variant) {
    switch (variant % 4) {
    case 1: return {"--pospts"};
    case 3: return {"--ptcache=0"};
    default: return {};
    }
}

std::string readFile(std::string const& path) {
    std::ifstream in(path);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

void writeFile(std::string const& path, std::string const& text) { std::ofstream(path) << text; }

// Compares one program; returns the report of its disagreements ("" when none).
std::string runJob(Settings const& settings, Job const& job, int worker) {
    std::string base = settings.scratch + "/w" + std::to_string(worker);
    std::string kaldroFile = base + ".dl", clingoFile = base + ".lp";
    writeFile(kaldroFile, job.kaldro);
    writeFile(clingoFile, job.clingo);
    Run reference = runCommand({settings.clingo, "-n", "0", "--opt-mode=enum", "-V0", "--warn=none", clingoFile},
                               base + ".c", timeLimit);
    Reference answers = readReference(reference);
    std::string report;
    auto disagree = [&](std::string const& what, std::vector<std::string> const& argv, Run const& run) {
        std::vector<std::string> shown = argv;
        shown.back() = "program.dl";
        report += "--- " + shellLine(shown) + ": " + what + "\n";
        report += "standard output (status " + std::to_string(run.status) + "):\n" + run.out;
        if (!run.err.empty()) report += "standard error:\n" + run.err;
    };
    if (!answers.problem.empty()) {
        report += "--- the other engine could not answer: " + answers.problem + "\n";
    } else {
        for (auto const& program : settings.programs) {
            std::vector<std::string> argv = {program, "-silent"};
            if (job.task.mode == Mode::Brave) argv.push_back("-brave");
            if (job.task.mode == Mode::Cautious) argv.push_back("-cautious");
            for (auto const& o : searchOptions(job.variant)) argv.push_back(o);
            argv.push_back(kaldroFile);
            Run run = runCommand(argv, base + ".k", timeLimit);
            std::string why = compareRun(job.task, answers, run, false);
            if (!why.empty()) disagree(why, argv, run);
            if (why.empty() && (job.task.mode == Mode::Plain || job.task.mode == Mode::Weak)) {
                argv.insert(argv.begin() + 2, "-n=1");
                Run first = runCommand(argv, base + ".k", timeLimit);
                why = compareRun(job.task, answers, first, true);
                if (!why.empty()) disagree(why, argv, first);
            }
            for (auto const& setting : job.settings) {
                argv = {program, "-silent"};
                if (job.task.mode == Mode::Brave) argv.push_back("-brave");
                if (job.task.mode == Mode::Cautious) argv.push_back("-cautious");
                argv.insert(argv.end(), setting.begin(), setting.end());
                argv.push_back(kaldroFile);
                Run run = runCommand(argv, base + ".k", timeLimit);
                if (std::find(setting.begin(), setting.end(), "-OMS") != setting.end())
                    run.err = withoutMagicSetsNotes(run.err);
                bool refused = run.status == 1 && run.out.empty() && run.err == writtenOrderRefusal;
                if (refused && job.mayRefuse && keepsWrittenOrder(setting)) continue;
                why = compareRun(job.task, answers, run, false);
                if (!why.empty()) disagree(why, argv, run);
            }
        }
    }
    if (!settings.keep.empty()) {
        std::string stem = settings.keep + "/" + job.name;
        for (char& c : stem) c = c == ' ' ? '-' : c;
        writeFile(stem + ".dl", job.kaldro);
        writeFile(stem + ".lp", job.clingo);
    }
    if (report.empty()) return "";
    std::string text = "=== " + job.name + " (" + modeName(job.task.mode) + "): KALDRO and the other engine disagree\n";
    text += "--- program.dl:\n" + job.kaldro;
    text += "--- the other engine's program (clingo -n 0 --opt-mode=enum):\n" + job.clingo;
    text += "--- the other engine's answer:\n" + expectedText(job.task, answers);
    std::string options = "default";
    for (auto const& setting : job.settings) options += "; " + join(setting, " ");
    text += "--- KALDRO's options: " + options + "\n";
    text += report;
    text += "--- rerun: " + job.rerun + "\n\n";
    return text;
}

Job seedJob(std::uint64_t seed) {
    Program program = generateProgram(seed);
    Job job;
    job.name = "seed " + std::to_string(seed);
    job.rerun = "tests/differential/run --seed " + std::to_string(seed) + " --keep DIR";
    job.task.mode = program.mode;
    for (auto const& s : program.statements)
        if (s.kind == Statement::Kind::Query) job.task.groundQuery = queryVariables(s).empty();
    job.maxint = program.maxint;
    job.kaldro = kaldroText(program);
    job.clingo = clingoText(program);
    job.variant = static_cast<int>(seed % 4);
    job.settings = drawOptionSettings(seed, magicSetsAllowed(program));
    job.mayRefuse = writtenOrderMayRefuse(program);
    return job;
}

// A case file: lines "%% mode MODE [maxint N] [ground]", "%% kaldro" and
// "%% clingo" open its header and its two programs; the other engine's
// program gets the helpers of clingoHelpers. Each "%% options ..." line
// is a setting to run besides the default options.
bool caseJob(std::string const& path, Job& job) {
    std::istringstream in(readFile(path));
    std::string* section = nullptr;
    bool weak = false;
    job.name = fs::path(path).filename().string();
    job.rerun = "tests/differential/run --case " + path;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("%% mode ", 0) == 0) {
            std::istringstream words(line.substr(8));
            std::string mode, word;
            words >> mode;
            job.task.mode = mode == "weak" ? Mode::Weak : mode == "brave" ? Mode::Brave
                          : mode == "cautious" ? Mode::Cautious : Mode::Plain;
            weak = job.task.mode == Mode::Weak;
            while (words >> word) {
                if (word == "maxint") words >> job.maxint;
                if (word == "ground") job.task.groundQuery = true;
            }
        } else if (line.rfind("%% options ", 0) == 0) {
            std::istringstream words(line.substr(11));
            OptionSetting setting;
            for (std::string word; words >> word;) setting.push_back(word);
            job.settings.push_back(setting);
        } else if (line == "%% kaldro") section = &job.kaldro;
        else if (line == "%% clingo") section = &job.clingo;
        else if (section) *section += line + "\n";
    }
    if (job.kaldro.empty() || job.clingo.empty()) return false;
    job.clingo = clingoHelpers(job.maxint, weak) + job.clingo;
    return true;
}

int usage() {
    std::cerr << "usage: difftest --program PATH... [--seeds N] [--first S] [--seed S] [--cases DIR] "
                 "[--case FILE] [--jobs J] [--keep DIR] [--clingo PATH] [--budget SECONDS]\n";
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    auto const start = std::chrono::steady_clock::now();
    Settings settings;
    std::uint64_t first = 1, seeds = 0;
    std::vector<std::uint64_t> single;
    std::vector<std::string> casePaths;
    int jobs = 1;
    double budget = 0; // seconds; 0 for none
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        bool hasValue = i + 1 < argc;
        if (arg == "--program" && hasValue) settings.programs.push_back(argv[++i]);
        else if (arg == "--seeds" && hasValue) seeds = std::strtoull(argv[++i], nullptr, 10);
        else if (arg == "--first" && hasValue) first = std::strtoull(argv[++i], nullptr, 10);
        else if (arg == "--seed" && hasValue) single.push_back(std::strtoull(argv[++i], nullptr, 10));
        else if (arg == "--case" && hasValue) casePaths.push_back(argv[++i]);
        else if (arg == "--cases" && hasValue) {
            std::vector<std::string> found;
            for (auto const& entry : fs::directory_iterator(argv[++i]))
                if (entry.path().extension() == ".case") found.push_back(entry.path().string());
            std::sort(found.begin(), found.end());
            casePaths.insert(casePaths.end(), found.begin(), found.end());
        } else if (arg == "--jobs" && hasValue) jobs = std::max(1, std::atoi(argv[++i]));
        else if (arg == "--keep" && hasValue) settings.keep = argv[++i];
        else if (arg == "--clingo" && hasValue) settings.clingo = argv[++i];
        else if (arg == "--budget" && hasValue) {
            char* end = nullptr;
            budget = std::strtod(argv[++i], &end);
            if (*end != '\0' || !(budget > 0) || budget > 1e7) return usage();
        } else return usage();
    }
    if (settings.programs.empty()) return usage();
    if (settings.clingo.find('/') == std::string::npos ? !onPath(settings.clingo)
                                                      : access(settings.clingo.c_str(), X_OK) != 0) {
        std::cout << "clingo is not installed (Debian package gringo): differential test skipped\n";
        return skipped;
    }
    if (!settings.keep.empty()) fs::create_directories(settings.keep);

    std::vector<Job> work;
    // Each case once per search option set.
    for (auto const& path : casePaths) {
        Job job;
        if (!caseJob(path, job)) {
            std::cerr << path << ": a case needs a \"%% kaldro\" and a \"%% clingo\" section\n";
            return 2;
        }
        for (int variant : {0, 1, 3}) {
            job.variant = variant;
            work.push_back(job);
            job.settings.clear(); // the case's own settings run once
        }
    }
    for (auto seed : single) work.push_back(seedJob(seed));
    for (std::uint64_t s = first; s < first + seeds; ++s) {
        work.push_back(seedJob(s));
        work.back().optional = true;
    }

    char scratchTemplate[] = "/tmp/kaldro-difftest-XXXXXX";
    if (!mkdtemp(scratchTemplate)) {
        std::cerr << "cannot make a scratch folder\n";
        return 2;
    }
    settings.scratch = scratchTemplate;

    auto spent = [&] {
        return budget > 0 && std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() >= budget;
    };
    std::atomic<size_t> next{0};
    std::atomic<int> failures{0};
    std::atomic<std::uint64_t> seedsCompared{0};
    std::vector<std::thread> workers;
    for (int w = 0; w < jobs; ++w)
        workers.emplace_back([&, w] {
            for (size_t i; (i = next++) < work.size();) {
                if (work[i].optional && spent()) continue;
                std::string report = runJob(settings, work[i], w);
                if (work[i].optional) ++seedsCompared;
                if (report.empty()) continue;
                ++failures;
                std::lock_guard<std::mutex> lock(outputLock);
                std::cout << report << std::flush;
            }
        });
    for (auto& t : workers) t.join();
    fs::remove_all(settings.scratch);
    if (budget > 0 && seeds > 0)
        std::cout << seedsCompared << " of " << seeds << " seeds compared within the time budget of " << budget
                  << " s\n";
    std::uint64_t compared = work.size() - (seeds - seedsCompared);
    std::cout << compared << " programs compared on " << settings.programs.size() << " programs of KALDRO: "
              << failures << " disagreements\n";
    return failures ? 1 : 0;
}
