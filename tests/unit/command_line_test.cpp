// The option loop and the option-value readers, for the values they store
// that the command line does not show.
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/options.h"
#include "driver/command_line.h"
#include "driver/driver_settings.h"
#include "driver/option_values.h"

namespace {

using NameSet = std::set<char const*, string_less>;

// The set orders by string_less, so the names come out in text order rather than pointer order,
// each copied into a std::string.
std::vector<std::string> names(NameSet const& set) { return {set.begin(), set.end()}; }

// Runs the option loop on `args` (argv[0] is added) and keeps the argument
// texts alive, since filter sets may point into them.
class CommandLine : public ::testing::Test {
protected:
    // The char pointers in argv_ point into the buffers of storage_'s strings. Each call replaces
    // both, so pointers kept from an earlier call stop being valid. The result is nullopt when the
    // run goes on, 0 after -help or -license, and -1 after an unknown option.
    std::optional<int> read(std::vector<std::string> args) {
        storage_ = std::move(args);
        // This text becomes argv[0], which the loop stores in WhoAmI.
        storage_.insert(storage_.begin(), "kaldro");
        argv_.clear();
        // std::string::data() gives a writable char* here, as the char** that ReadCommandLine
        // takes needs.
        for (std::string& arg : storage_) argv_.push_back(arg.data());
        return ReadCommandLine(static_cast<int>(argv_.size()), argv_.data());
    }

    // Every global the tests below change goes back to its default.
    void TearDown() override {
        // These globals are process-wide, so a value left by one test would change the readings of
        // the next.
        WhoAmI = nullptr;
        OptionMagicSets = OptionSubsumptionChecking = false;
        OptionBasicRewrite = OptionProjectionRewrite = OptionRewriteDeleteRules = true;
        OptionGroundingProp = OptionGroundingSemiNaive = OptionUseHeuristics = OptionPartialChecksForwards = true;
        OptionGroundingReorder = 2;
        OptionStatsLevel = 0;
        OptionCostBound = false;
        OptionFrontend = FDiag = FPlan = 0;
        FPcheck = 0;
        MaxInteger = -1;
        PredFilter.clear();
        PredPFilter.clear();
        HeuristicSequence.clear();
        modelLimit = 0;
        OptionPTCacheSize = 5;
        costBoundList.clear();
        fileCount = 0;
        readStdin = false;
        printMask = 0;
    }

private:
    std::vector<std::string> storage_;
    std::vector<char*> argv_;
};

TEST_F(CommandLine, NoOptimisationsThenOneReorderingLevel) {
    // -O0 clears every optimisation flag below, including the reordering level. The -OGo2 that
    // follows sets the level back to 2, so the order of the two options matters.
    EXPECT_EQ(read({"-O0", "-OGo2"}), std::nullopt);
    EXPECT_EQ(OptionGroundingReorder, 2);
    for (bool option : {OptionMagicSets, OptionSubsumptionChecking, OptionBasicRewrite, OptionProjectionRewrite,
                        OptionRewriteDeleteRules, OptionGroundingProp, OptionGroundingSemiNaive, OptionUseHeuristics,
                        OptionPartialChecksForwards})
        EXPECT_FALSE(option);
}

TEST_F(CommandLine, LaterOptionOverridesEarlier) {
    // Both spellings write the same level, so whichever comes last wins.
    read({"-stats++", "-stats"});
    EXPECT_EQ(OptionStatsLevel, 1);
    read({"-stats", "-stats++"});
    EXPECT_EQ(OptionStatsLevel, 2);
}

TEST_F(CommandLine, CountsFilesAndStandardInput) {
    // "--" selects standard input. "a.dl", "b" and "" each count as a file. The two print options
    // add their bits to printMask.
    EXPECT_EQ(read({"a.dl", "--", "b", "", "--print-idb", "--print-gwconstraints"}), std::nullopt);
    EXPECT_EQ(fileCount, 3u);  // the empty argument names a file too
    EXPECT_TRUE(readStdin);
    EXPECT_EQ(printMask, 0x42u);
    EXPECT_STREQ(WhoAmI, "kaldro");
}

TEST_F(CommandLine, ModelLimitIsReadLikeStrtoul) {
    struct Case {
        char const* argument;
        unsigned limit;
    };
    // modelLimit starts at 3 in every case, so a 0 result shows that the value was overwritten.
    // Leading blanks and a sign are accepted and trailing text is ignored. No digits at all gives
    // 0. "-1" and an overflowing number both end as UINT_MAX.
    for (Case const& c : {Case{"-n=7", 7}, Case{"-n=abc", 0}, Case{"-n= +12x", 12}, Case{"-n=all", 0},
                          Case{"-n=-1", UINT_MAX}, Case{"-n=99999999999999999999", UINT_MAX}}) {
        modelLimit = 3;
        read({c.argument});
        EXPECT_EQ(modelLimit, c.limit) << c.argument;
    }
}

TEST_F(CommandLine, NumberOptionKeepsItsValueWhenRefused) {
    testing::internal::CaptureStderr();
    // 1000000000 is outside the accepted range and "7x" has trailing text, so both are refused and
    // 20 stays. An empty value is accepted as 0.
    read({"-N=20", "-N=1000000000", "-N=7x"});
    EXPECT_EQ(MaxInteger, 20);
    read({"-N="});
    EXPECT_EQ(MaxInteger, 0);
    testing::internal::GetCapturedStderr();
}

TEST_F(CommandLine, SecureCheckSelectsSecurePlanningWhateverItsValue) {
    testing::internal::CaptureStderr();
    // Any value of -FPcheck stores 1 and also sets the front end to 7 and FPlan to 1.
    read({"-FPcheck=2"});
    EXPECT_EQ(FPcheck, 1);
    read({"-FPcheck=3"});
    EXPECT_EQ(FPcheck, 1);
    EXPECT_EQ(OptionFrontend, 7);
    EXPECT_EQ(FPlan, 1);
    testing::internal::GetCapturedStderr();
    // -FPc sets front end 6 and FPlan 0 but leaves the FDiag variant 3 set by -FDmincost.
    read({"-FDmincost", "-FPc"});
    EXPECT_EQ(FDiag, 3);  // a later front-end leaves the other family's variant alone
    EXPECT_EQ(OptionFrontend, 6);
    EXPECT_EQ(FPlan, 0);
}

TEST_F(CommandLine, ListOptionsAddToEarlierOccurrences) {
    testing::internal::CaptureStderr();
    // Each list option adds to what earlier occurrences stored. The filter names end up sorted in
    // the set, and "_" in a cost bound becomes UINT_MAX.
    read({"-filter=b,a,", "-filter=c", "-pfilter=x", "--heuristic=4", "--heuristic=5,6", "-costbound=_,3",
          "-costbound=9"});
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(names(PredFilter), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(names(PredPFilter), (std::vector<std::string>{"x"}));
    EXPECT_EQ(HeuristicSequence, (std::vector<unsigned>{4, 5, 6}));
    EXPECT_EQ(costBoundList, (std::vector<unsigned>{UINT_MAX, 3, 9}));
    EXPECT_TRUE(OptionCostBound);
}

TEST_F(CommandLine, EmptyCostBoundStillSetsTheOption) {
    testing::internal::CaptureStderr();
    // An empty list adds no bound, yet the option is still switched on.
    read({"-costbound="});
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(costBoundList.empty());
    EXPECT_TRUE(OptionCostBound);
}

TEST_F(CommandLine, EndsTheRunWithoutReadingFurther) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    // -help ends the loop at once with 0: the -OGo1 before it has been applied, while the later
    // -OGo0 and file "x" are never read. An unknown option returns -1 and points to -help on
    // stderr.
    EXPECT_EQ(read({"-OGo1", "-help", "-OGo0", "x"}), 0);
    EXPECT_EQ(OptionGroundingReorder, 1);
    EXPECT_EQ(fileCount, 0u);
    EXPECT_EQ(read({"-license", "-OGo0"}), 0);
    EXPECT_EQ(read({"-wrong", "-OGo0"}), -1);
    EXPECT_EQ(OptionGroundingReorder, 1);
    testing::internal::GetCapturedStdout();
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Specify -help"), std::string::npos);
}

TEST(FilteredPredicates, CutsAtCommas) {
    struct Case {
        char const* list;
        std::vector<std::string> expected;
    };
    // An empty list gives no names, and a trailing comma adds none. Text between two adjacent
    // commas gives the empty name. A repeated name is stored once.
    for (Case const& c : {Case{"", {}}, Case{"p", {"p"}}, Case{"p,q,", {"p", "q"}}, Case{"p,,q", {"", "p", "q"}},
                          Case{",", {""}}, Case{"q,p,q", {"p", "q"}}}) {
        NameSet set;
        ParseFilteredPredicates(c.list, set);
        EXPECT_EQ(names(set), c.expected) << '"' << c.list << '"';
    }
}

TEST(FilteredPredicates, LastNameIsTheListsOwnText) {
    // The last name has nothing after it, so the set holds a pointer into the list itself. Earlier
    // names would run on past their comma, so they are stored as copies.
    char const list[] = "p,q";
    NameSet set;
    ParseFilteredPredicates(list, set);
    EXPECT_EQ(set.count(list + 2), 1u);
    EXPECT_EQ(*set.find("q"), list + 2);
    EXPECT_NE(*set.find("p"), list);  // a copy: the list's text goes on past "p"
}

// One reading of a comma-separated list: its text, the values it leaves in
// an empty list, and its warnings.
struct ListCase {
    char const* text;
    std::vector<unsigned> values;
    char const* warnings;
};

// Each reading starts from an empty vector and captures stderr, so both the values kept and the
// exact warning text are compared.
void expectListReadings(void (*read)(char const*, std::vector<unsigned>&), std::vector<ListCase> const& cases) {
    for (ListCase const& c : cases) {
        std::vector<unsigned> values;
        testing::internal::CaptureStderr();
        read(c.text, values);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.warnings) << c.text;
        EXPECT_EQ(values, c.values) << c.text;
    }
}

// The prefix length 12 is that of "--heuristic=". Reading stops at the first bad item and keeps
// the values before it. 4294967295 fits in an unsigned and 4294967296 does not. When nothing is
// read at all, a second warning names the default.
TEST(HeuristicSpecification, ReadsAfterThePrefixAndStopsAtTheFirstFault) {
    expectListReadings(
        [](char const* text, std::vector<unsigned>& values) { ParseHeuristicSpecification(text, 12, values); },
        {
            {"--heuristic=0,2,1004", {0, 2, 1004}, ""},
            {"--heuristic=1,2,", {1, 2}, "Warning: Heuristic specification terminated by comma.\n"},
            {"--heuristic=1;2", {1}, "Warning: Heuristic specification contains a bad delimiter: ';'\n"},
            {"--heuristic=1,,2", {1}, "Warning: Heuristic specification is bad: ',2'\n"},
            {"--heuristic=-1", {},
             "Warning: Heuristic specification is bad: '-1'\n"
             "Warning: Empty heuristic specification. Using default heuristic.\n"},
            {"--heuristic=", {}, "Warning: Empty heuristic specification. Using default heuristic.\n"},
            {"--heuristic=4294967295,4294967296", {4294967295u},
             "Warning: Heuristic specification is bad: '4294967296'\n"},
        });
}

TEST(HeuristicSpecification, EarlierValuesStayAndSilenceTheEmptyWarning) {
    // The sequence already holds 7, so an empty specification adds nothing and gives no warning.
    std::vector<unsigned> sequence{7};
    testing::internal::CaptureStderr();
    ParseHeuristicSpecification("--heuristic=", 12, sequence);
    ParseHeuristicSpecification("x", 40, sequence);  // a prefix longer than the text reads nothing
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(sequence, std::vector<unsigned>{7});
}

TEST(CostBoundList, UnderscoreMeansNoBound) {
    // "4x" keeps 4 and reports the rest of the list from 'x'. In "__" the first underscore is read
    // as no bound and the second is reported.
    expectListReadings(ParseCostBoundList,
                       {
                           {"_,3", {UINT_MAX, 3}, ""},
                           {"5,_,", {5, UINT_MAX}, "Warning: costbound specification terminated by comma.\n"},
                           {"4x,5", {4}, "Warning: costbound specification is bad: 'x,5'\n"},
                           {"__", {UINT_MAX}, "Warning: costbound specification is bad: '_'\n"},
                           {"a", {},
                            "Warning: costbound specification is bad: 'a'\n"
                            "Warning: Empty costbound specification. Using default costbound.\n"},
                       });
}

TEST(NumberOption, ReadsTheWholeRestWithinItsBounds) {
    struct Case {
        char const* argument;
        bool consumed;
        unsigned value;  // starts at 77
        bool warned;
    };
    // The result tells whether the argument starts with the prefix. The target changes only when
    // the whole rest is a number within 0..999999999: an empty rest gives 0, and a leading blank
    // or + is accepted. A trailing blank, a value out of range or an overflow leaves 77 and warns.
    // "-plan" is shorter than the prefix and is not consumed.
    Case const cases[] = {
        {"-plancache=12", true, 12, false},   {"-plancache=", true, 0, false},
        {"-plancache= +8", true, 8, false},   {"-plancache=-1", true, 77, true},
        {"-plancache=1000000000", true, 77, true}, {"-plancache=999999999", true, 999999999, false},
        {"-plancache=3 ", true, 77, true},    {"-plancache=99999999999999999999", true, 77, true},
        {"-plancachex=3", false, 77, false},  {"-plan", false, 77, false},
    };
    for (Case const& c : cases) {
        unsigned value = 77;
        testing::internal::CaptureStderr();
        EXPECT_EQ(readNumberOption("-plancache=", c.argument, &value, 0, 999999999), c.consumed) << c.argument;
        EXPECT_EQ(!testing::internal::GetCapturedStderr().empty(), c.warned) << c.argument;
        EXPECT_EQ(value, c.value) << c.argument;
    }
}

TEST(NumberOption, SignedTargetAcceptsNegativeBounds) {
    int value = 0;
    testing::internal::CaptureStderr();
    EXPECT_TRUE(readNumberOption("-x=", "-x=-5", &value, -10, 10));
    EXPECT_EQ(value, -5);
    // A value below the lower bound is still consumed, so the result is true, but it warns and
    // leaves -5 in place.
    EXPECT_TRUE(readNumberOption("-x=", "-x=-11", &value, -10, 10));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Argument to -x=<n> must be an integer between -10 and 10 (inclusive) - ignored.\n");
    EXPECT_EQ(value, -5);
}

TEST(Suffix, MatchesTheEndOfTheName) {
    // A name equal to the suffix matches, and an empty suffix matches any name. A null on either
    // side gives false.
    EXPECT_TRUE(isSuffix("a.sql", ".sql"));
    EXPECT_TRUE(isSuffix(".sql", ".sql"));
    EXPECT_TRUE(isSuffix("x", ""));
    EXPECT_FALSE(isSuffix("sql", ".sql"));
    EXPECT_FALSE(isSuffix("a.sql.dl", ".sql"));
    EXPECT_FALSE(isSuffix(nullptr, ".sql"));
    EXPECT_FALSE(isSuffix("a.sql", nullptr));
}

}  // namespace
