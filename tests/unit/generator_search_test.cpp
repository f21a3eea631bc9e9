// The answer-set search on small ground programs: the answer sets found
// (compared as sets with hand-derived ones) under every search variant the
// options select, the optimisation protocol, and the mended faults.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "generator/heuristic_pt.h"
#include "generator_fixture.h"

namespace {

// The answer sets handed to `collect`, as the sorted names of the fixture's
// true atoms.
GENERATOR_FIXTURE* collecting = nullptr;
std::vector<std::string> collected;

bool collect(MODEL_GENERATOR*, INTERPRET const*, GINTERPRET const* model) {
    collected.push_back("{" + collecting->trueAtoms(*model) + "}");
    return true;
}

unsigned const defaultFlags = MODEL_GENERATOR::GUS | MODEL_GENERATOR::MODEL_CHECK;

// One search with `callback` collecting into `collected`; the generator
// after it.
std::unique_ptr<MODEL_GENERATOR> runCollecting(GENERATOR_FIXTURE& program, ModelCallback callback = collect,
                                               unsigned flags = defaultFlags) {
    collecting = &program;
    collected.clear();
    auto generator = program.generator(flags, callback);
    generator->run();
    return generator;
}

// Every answer set of the program, sorted (duplicates kept, so that an
// answer set found twice shows).
std::vector<std::string> answerSets(GENERATOR_FIXTURE& program, unsigned flags = defaultFlags) {
    runCollecting(program, collect, flags);
    std::vector<std::string> found = collected;
    std::sort(found.begin(), found.end());
    return found;
}

using Sets = std::vector<std::string>;

// The search variants: every one must find the same answer sets.
struct Variant {
    char const* name;
    bool heuristics, negpts, complement, choose;
    unsigned cache;
    unsigned flags;
};
Variant const variants[] = {
    {"default", true, true, true, true, 5, MODEL_GENERATOR::GUS | MODEL_GENERATOR::MODEL_CHECK},
    {"-OH-", false, true, true, true, 5, MODEL_GENERATOR::GUS | MODEL_GENERATOR::MODEL_CHECK},
    {"-OH- --pospts", false, false, true, true, 5, MODEL_GENERATOR::GUS | MODEL_GENERATOR::MODEL_CHECK},
    {"--pospts", true, false, true, true, 5, MODEL_GENERATOR::GUS | MODEL_GENERATOR::MODEL_CHECK},
    {"--nocomplpt", true, true, false, true, 5, MODEL_GENERATOR::GUS | MODEL_GENERATOR::MODEL_CHECK},
    {"--cannotchoosecomplpt", true, true, true, false, 5, MODEL_GENERATOR::GUS | MODEL_GENERATOR::MODEL_CHECK},
    {"--ptcache=1", true, true, true, true, 1, MODEL_GENERATOR::GUS | MODEL_GENERATOR::MODEL_CHECK},
    {"--ptcache=0", true, true, true, true, 0, MODEL_GENERATOR::GUS | MODEL_GENERATOR::MODEL_CHECK},
    {"--noGUS", true, true, true, true, 5, MODEL_GENERATOR::MODEL_CHECK},
    {"head-cycle-free flag", true, true, true, true, 5,
     MODEL_GENERATOR::GUS | MODEL_GENERATOR::MODEL_CHECK | MODEL_GENERATOR::HEAD_CYCLE_FREE},
};

struct Program {
    char const* text;
    Sets expected;
    bool headCycleFree = true;
};

class SearchTest : public testing::TestWithParam<Program> {};

TEST_P(SearchTest, EveryVariantFindsExactlyTheAnswerSets) {
    static unsigned programs = 0;
    ++programs;
    for (Variant const& v : variants) {
        if (!GetParam().headCycleFree && (v.flags & MODEL_GENERATOR::HEAD_CYCLE_FREE)) continue;
        SEARCH_OPTIONS_GUARD guard;
        OptionUseHeuristics = v.heuristics;
        OptionUseOldPTs = v.negpts;
        OptionHeuristicsConsiderComplementaryPT = v.complement;
        OptionHeuristicsCanChooseComplementaryPT = v.choose;
        OptionPTCacheSize = v.cache;
        GENERATOR_FIXTURE program("search" + std::to_string(programs) + "_" + v.name);
        program.program(GetParam().text);
        EXPECT_EQ(answerSets(program, v.flags), GetParam().expected) << GetParam().text << " with " << v.name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Programs, SearchTest,
    testing::Values(
        Program{"a :- not b. b :- not a", {"{a}", "{b}"}},
        Program{"a. b :- a. c :- not b. d :- not c", {"{a b d}"}},
        Program{"a v b. c :- a. c :- b", {"{a c}", "{b c}"}},
        Program{"a v b v c. :- a", {"{b}", "{c}"}},
        Program{"a :- not a", {}},
        Program{"a. :- a", {}},
        // Unsupported positive loop beside a choice.
        Program{"a :- b. b :- a. c :- not a", {"{c}"}},
        Program{"a :- b. b :- a. a :- c. c :- not x. x :- not c", {"{a b c}", "{x}"}},
        // Three independent choices: eight answer sets, each once.
        Program{"a :- not na. na :- not a. b :- not nb. nb :- not b. c :- not nc. nc :- not c",
                {"{a b c}", "{a b nc}", "{a c nb}", "{a nb nc}", "{b c na}", "{b na nc}", "{c na nb}",
                 "{na nb nc}"}},
        // Three-colouring of a triangle: six answer sets.
        Program{"r1 v g1 v b1. r2 v g2 v b2. r3 v g3 v b3. :- r1, r2. :- g1, g2. :- b1, b2. :- r1, r3. "
                ":- g1, g3. :- b1, b3. :- r2, r3. :- g2, g3. :- b2, b3",
                {"{b1 g2 r3}", "{b1 g3 r2}", "{b2 g1 r3}", "{b2 g3 r1}", "{b3 g1 r2}", "{b3 g2 r1}"}},
        // Must-be-true atoms from constraints with negative literals.
        Program{"a v b. c :- a. :- not c", {"{a c}"}},
        Program{"a v b :- c. c. :- not b, not x. x :- a", {"{a c x}", "{b c}"}},
        // A must-be-true atom whose support needs a body atom false, which
        // "--pospts" chooses only once no positive PT is left.
        Program{"a6 :- a5, a2, not a0. a6 :- not a5. a5 v a2 :- a2. a3 v a2 v a0 :- a6, not a5. "
                "a6 :- a0, not a1. a2 v a5 :- a0, a4. a4. a1 v a2 v a4 :- a6, not a3. "
                "a6 v a0 v a3 :- a2, not a1. :- a1",
                {"{a2 a4 a6}", "{a3 a4 a6}"}, false},
        Program{"a2 :- a0. a3 :- not a0. a0 v a3 :- a3", {"{a3}"}},
        Program{"a2 :- not a0, not a6. a2 v a1 :- a0, not a6. a0 v a3 :- a4. a2 v a4 :- a4, a1, a3. "
                "a5 v a4 v a6. a5 v a1 :- not a2. a3 :- a1, not a0. a4 v a3 :- a2, not a2",
                {"{a0 a1 a4}", "{a0 a2 a4}", "{a1 a3 a6}", "{a2 a3 a4}", "{a2 a5}"}},
        // Head cycles: only minimal models of the reduct are answer sets.
        Program{"a v b. a :- b. b :- a", {"{a b}"}, false},
        Program{"a v b v c. a :- b. b :- a. c :- not a", {"{a b}", "{c}"}, false},
        Program{"a v b. a :- b. b :- a. :- not c. c v d", {"{a b c}"}, false},
        Program{"a v b. a :- b. b :- a. :- a", {}, false}));

// With "-n=1" the callback stops the search after the first answer set.
bool stopAfterOne(MODEL_GENERATOR* generator, INTERPRET const* I, GINTERPRET const* model) {
    collect(generator, I, model);
    generator->state = 1;
    return true;
}

TEST(SearchControl, CallbackStopsTheSearch) {
    GENERATOR_FIXTURE program("stop");
    program.program("a :- not b. b :- not a. c :- not d. d :- not c");
    auto generator = runCollecting(program, stopAfterOne);
    EXPECT_EQ(collected.size(), 1u);
    EXPECT_EQ(generator->answerSetsComputed, 1u);
}

TEST(SearchControl, WellFoundedModelDecidesEverything) {
    GENERATOR_FIXTURE program("decided");
    program.program("a. b :- a, not c. c :- d");
    auto generator = runCollecting(program);
    EXPECT_EQ(collected, Sets{"{a b}"});
    EXPECT_EQ(generator->choicePoints, 0u);
    EXPECT_EQ(generator->maxLevel, 1u);
}

TEST(SearchControl, InconsistentWellFoundedModelSkipsTheSearch) {
    GENERATOR_FIXTURE program("wfbad");
    program.program("a. :- a. b :- not c. c :- not b");
    auto generator = program.generator();
    generator->run();
    EXPECT_TRUE(generator->wellFoundedInconsistent);
    EXPECT_EQ(generator->maxLevel, 0u);
    EXPECT_EQ(generator->candidates, 0u);
}

TEST(SearchControl, StatisticsReport) {
    int level = OptionStatsLevel;
    OptionStatsLevel = 1;
    GENERATOR_FIXTURE program("stats");
    program.program("a v b");
    auto generator = runCollecting(program);
    std::ostringstream statistics, timers;
    generator->printStatistics(statistics);
    generator->printTimers(timers);
    EXPECT_EQ(statistics.str(),
              "Maximum recursion level   : 1\n"
              "Choice Points             : 1\n"
              "Answer sets printed       : 0\n");
    EXPECT_TRUE(std::regex_match(timers.str(),
                                 std::regex("Model Generator time      : [0-9]+\\.[0-9]{6}\n"
                                            "Model Checker time        : [0-9]+\\.[0-9]{6}\n"
                                            " Total Model Check time   : [0-9]+\\.[0-9]{6}\n"
                                            " Partial Model Check time : [0-9]+\\.[0-9]{6}\n")))
        << timers.str();

    GENERATOR_FIXTURE inconsistent("statsbad");
    inconsistent.program("a. :- a");
    auto failed = runCollecting(inconsistent);
    std::ostringstream report;
    failed->printStatistics(report);
    EXPECT_EQ(report.str().substr(0, report.str().find('\n')),
              "Maximum recursion level   : n/a (inconsistency in well-founded computation)");
    OptionStatsLevel = level;
}

// A second search on the same generator (as the optimum follow-up runs it)
// finds the same answer sets; the unfounded-set bookkeeping survives the
// tear-down of the first.
TEST(SearchControl, SecondRunFindsTheSameAnswerSets) {
    GENERATOR_FIXTURE program("rerun");
    program.program("a :- b. b :- a. a :- c. c :- not x. x :- not c");
    auto generator = runCollecting(program);
    ASSERT_TRUE(generator->gusActive);
    std::size_t components = generator->componentQueued.size();
    EXPECT_GT(components, 0u);
    EXPECT_TRUE(generator->componentQueue.empty());
    generator->run();
    EXPECT_EQ(generator->componentQueued.size(), components);
    std::vector<std::string> found = collected;
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (Sets{"{a b c}", "{a b c}", "{x}", "{x}"}));
}

// Weak constraints: the first search keeps the best model without
// reporting it; the second, with the optimum known, reports every answer
// set of that cost.
TEST(Optimisation, BestModelThenEveryOptimalModel) {
    GENERATOR_FIXTURE program("weak");
    program.program("a v b v c");
    program.weak("a", 2000, 1);
    program.weak("b", 1000, 1);
    program.weak("c", 1000, 1);
    auto generator = runCollecting(program);
    EXPECT_TRUE(collected.empty());
    ASSERT_TRUE(generator->bestModel);
    EXPECT_FALSE(generator->acceptEqualCost);
    EXPECT_EQ(generator->bestModel->cost[0], 1000);

    generator->acceptEqualCost = true;
    generator->initialCost = program.initialCost;
    generator->run();
    std::sort(collected.begin(), collected.end());
    EXPECT_EQ(collected, (Sets{"{b}", "{c}"}));
}

// Levels compare from the highest down: 0 at level 2 beats 1 at level 2
// whatever level 1 costs.
TEST(Optimisation, HigherLevelsDecideFirst) {
    GENERATOR_FIXTURE program("levels");
    program.program("a v b");
    program.weak("a", 5000, 1);
    program.weak("b", 1000, 2);
    auto generator = runCollecting(program);
    ASSERT_TRUE(generator->bestModel);
    EXPECT_EQ(program.trueAtoms(*generator->bestModel), "a");
}

// A bound without levels (as a caller without "-costbound=" may pass)
// bounds nothing: the optimum is still found.
TEST(Optimisation, BoundWithoutLevelsBoundsNothing) {
    GENERATOR_FIXTURE program("nobound");
    program.program("a v b");
    program.weak("a", 2000, 1);
    program.weak("b", 1000, 1);
    program.bound = COST();
    auto generator = runCollecting(program);
    ASSERT_TRUE(generator->bestModel);
    EXPECT_EQ(program.trueAtoms(*generator->bestModel), "b");
}

// A weak constraint violated by every answer set from the start makes the
// first model optimal at once.
TEST(Optimisation, CostOfTheStartIsOptimal) {
    GENERATOR_FIXTURE program("start");
    program.program("x. a :- not b. b :- not a");
    program.weak("x", 3000, 1);
    auto generator = runCollecting(program);
    EXPECT_TRUE(generator->acceptEqualCost);
    EXPECT_EQ(collected.size(), 2u);
    EXPECT_EQ(generator->initialCost[0], 3000);
}

// A search as deep as the program has choices does not exhaust the call
// stack. (Run in a child process: its many atoms stay out of the other
// tests' ground-atom table.)
TEST(DeepSearchDeathTest, TwentyThousandLevels) {
    EXPECT_EXIT(
        {
            SEARCH_OPTIONS_GUARD guard;
            OptionUseHeuristics = false;
            GENERATOR_FIXTURE program("deep");
            for (unsigned i = 0; i < 20000; ++i) {
                std::string n = std::to_string(i);
                program.rule("a" + n + " :- not b" + n);
                program.rule("b" + n + " :- not a" + n);
            }
            auto generator = runCollecting(program, stopAfterOne);
            std::exit(collected.size() == 1 && generator->maxLevel > 20000 ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST(CounterWidthDeathTest, RuleTooLargeForTheCountersIsRefused) {
    EXPECT_EXIT(
        {
            GENERATOR_FIXTURE program("wide");
            std::string body;
            for (unsigned i = 0; i <= 65535; ++i) body += (i ? ", b" : "b") + std::to_string(i);
            program.rule("h :- " + body);
            program.generator();
        },
        testing::ExitedWithCode(1), "more than 65535");
}

}  // namespace
