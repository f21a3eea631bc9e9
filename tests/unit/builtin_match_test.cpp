// Built-in literals evaluated on their own: every solution a cell yields,
// in order, for comparisons and for the arithmetic built-ins.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/options.h"
#include "grounder/grounding.h"
#include "language_fixture.h"

namespace {

// An argument written "X", "Y", "Z" is the variable 0, 1, 2; a number is an
// integer; anything else a symbolic constant.
TERM termOf(std::string const& text) {
    if (text == "X" || text == "Y" || text == "Z") return TERM::variable(static_cast<unsigned>(text[0] - 'X'));
    if (std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '-') return TERM::integer(std::stoi(text));
    return TERM::constant(text);
}

struct BuiltinCase {
    unsigned code;
    std::vector<std::string> args;
    std::vector<std::string> solutions;  // the bound variables of each solution, "X=1 Y=4", or "true"
};

class BuiltinMatch : public ::testing::TestWithParam<BuiltinCase> {
protected:
    void SetUp() override {
        language_test::EnterBuiltins();
        MaxInteger = 5;
    }
    void TearDown() override { MaxInteger = -1; }
};

TEST_P(BuiltinMatch, YieldsEverySolutionOnce) {
    BuiltinCase const& c = GetParam();
    std::vector<TERM> args;
    for (std::string const& a : c.args) args.push_back(termOf(a));
    TLITERAL<ATOM> literal(ATOM(c.code, args), false);
    GROUNDING grounder(nullptr, false);
    grounder.init();
    cell cursor(literal, grounder.substitution, nullptr, rI, nullptr);
    std::vector<std::string> found;
    for (int guard = 0; guard < 100 && grounder.MatchBuiltin(literal, cursor); ++guard) {
        std::string solution;
        for (unsigned v = 0; v < 3; ++v) {
            TERM const& bound = grounder.substitution[v];
            if (bound.isNull()) continue;
            if (!solution.empty()) solution += ' ';
            solution += std::string(1, static_cast<char>('X' + v)) + "=" + std::to_string(bound.intValue());
        }
        found.push_back(solution.empty() ? "true" : solution);
        for (TERM& slot : grounder.substitution) slot = TERM::nullConst();  // as the join's Restore does
    }
    EXPECT_EQ(found, c.solutions);
    grounder.cleanMemory();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BuiltinMatch,
    ::testing::Values(
        // Comparisons: constants before integers, text order, at most once.
        BuiltinCase{bLT, {"a", "3"}, {"true"}}, BuiltinCase{bLT, {"abc", "abd"}, {"true"}},
        BuiltinCase{bEQ, {"a", "1"}, {}}, BuiltinCase{bNE, {"a", "1"}, {"true"}},
        BuiltinCase{bGE, {"2", "2"}, {"true"}},
        // Arithmetic, computing one argument.
        BuiltinCase{bTIMES, {"X", "2", "4"}, {"X=2"}},
        BuiltinCase{bTIMES, {"X", "2", "5"}, {}}, BuiltinCase{bSUCC, {"X", "0"}, {}},
        BuiltinCase{bSUCC, {"X", "X"}, {}}, BuiltinCase{bSUCC, {"4", "X"}, {"X=5"}},
        BuiltinCase{bSUCC, {"5", "X"}, {}},
        BuiltinCase{bPLUS, {"X", "X", "4"}, {"X=2"}}, BuiltinCase{bPLUS, {"X", "X", "5"}, {}},
        BuiltinCase{bPLUS, {"3", "4", "X"}, {}},
        // Tests.
        BuiltinCase{bPLUS, {"1", "2", "3"}, {"true"}}, BuiltinCase{bPLUS, {"1", "a", "3"}, {}},
        // A bound value above MaxInteger (an aggregate's result) is outside
        // every built-in, whether the rest is tested or computed.
        BuiltinCase{bINT, {"7"}, {}}, BuiltinCase{bTIMES, {"X", "3", "12"}, {}},
        BuiltinCase{bPLUS, {"7", "X", "7"}, {}}, BuiltinCase{bSUCC, {"X", "7"}, {}},
        // A zero factor: every value of the other one when the product is 0.
        BuiltinCase{bTIMES, {"X", "0", "0"}, {"X=0", "X=1", "X=2", "X=3", "X=4", "X=5"}},
        BuiltinCase{bTIMES, {"0", "X", "3"}, {}},
        BuiltinCase{bTIMES, {"X", "Y", "0"},
                    {"X=0 Y=0", "X=0 Y=1", "X=0 Y=2", "X=0 Y=3", "X=0 Y=4", "X=0 Y=5", "X=1 Y=0", "X=2 Y=0",
                     "X=3 Y=0", "X=4 Y=0", "X=5 Y=0"}},
        BuiltinCase{bTIMES, {"X", "X", "0"}, {"X=0"}},
        // Enumerations within 0..MaxInteger.
        BuiltinCase{bINT, {"X"}, {"X=0", "X=1", "X=2", "X=3", "X=4", "X=5"}},
        BuiltinCase{bPLUS, {"X", "Y", "3"}, {"X=0 Y=3", "X=1 Y=2", "X=2 Y=1", "X=3 Y=0"}},
        BuiltinCase{bSUCC, {"X", "Y"}, {"X=0 Y=1", "X=1 Y=2", "X=2 Y=3", "X=3 Y=4", "X=4 Y=5"}},
        BuiltinCase{bTIMES, {"X", "Y", "Z"},
                    {"X=0 Y=0 Z=0", "X=1 Y=0 Z=0", "X=2 Y=0 Z=0", "X=3 Y=0 Z=0", "X=4 Y=0 Z=0", "X=5 Y=0 Z=0",
                     "X=0 Y=1 Z=0", "X=1 Y=1 Z=1", "X=2 Y=1 Z=2", "X=3 Y=1 Z=3", "X=4 Y=1 Z=4", "X=5 Y=1 Z=5",
                     "X=0 Y=2 Z=0", "X=1 Y=2 Z=2", "X=2 Y=2 Z=4", "X=0 Y=3 Z=0", "X=1 Y=3 Z=3", "X=0 Y=4 Z=0",
                     "X=1 Y=4 Z=4", "X=0 Y=5 Z=0", "X=1 Y=5 Z=5"}}));

}  // namespace
