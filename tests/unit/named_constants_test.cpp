// Named constants, numbers and the integer bound.
#include <gtest/gtest.h>

#include <string>

#include "language_fixture.h"

namespace language_test {
namespace {

class NamedConstantsTest : public LanguageTest {};

TEST_F(NamedConstantsTest, Definitions) {
    // The table of named constants is not cleared between cases, so each case uses its own names;
    // the expected facts show a constant used before its definition stays a plain name, a
    // redefinition keeps the first value, and nc_u becomes nc_s rather than nc_t.
    struct Case {
        char const* text;
        char const* messages;
        std::vector<std::string> facts;
    } const cases[] = {
        {"#const nc_n = 3. nc_p1(nc_n).", "", {"nc_p1(3)"}},
        {"nc_p2(nc_m). #const nc_m = 3.", "t.lp: line 1: constant term 'nc_m' already used.\n", {"nc_p2(nc_m)"}},
        {"#const nc_k = 3. #const nc_k = 4. nc_p3(nc_k).", "t.lp: line 1: cannot redefine named constant 'nc_k'.\n",
         {"nc_p3(3)"}},
        {"#const NC = 3. nc_p4(NC).", "t.lp: line 1: a constant name cannot start with a capital letter.\n",
         {"nc_p4(3)"}},
        {"#const \"nc\" = 3.", "t.lp: line 1: a constant name cannot be a quoted string.\n", {}},
        {"#const nc_c = X.", "t.lp: line 1: a variable cannot be assigned to a named constant.\n", {}},
        {"#const nc_s = nc_t. #const nc_u = nc_s. nc_p5(nc_s, nc_u).", "", {"nc_p5(nc_t,nc_s)"}},
        {"nc_p6(-a).", "t.lp: line 1: Cannot use true negation for terms.\n", {"nc_p6(a)"}},
    };
    // EDB and the error count are reset per case so each case's facts and count stand alone; any
    // message means exactly one counted error.
    for (Case const& c : cases) {
        EDB.clear();
        parser_errors = 0;
        EXPECT_EQ(Parse(c.text), c.messages) << c.text;
        EXPECT_EQ(parser_errors, *c.messages ? 1 : 0) << c.text;
        EXPECT_EQ(Facts(), c.facts) << c.text;
    }
}

// EDB is not cleared here, so facts of all cases accumulate and are checked once after the loop.
TEST_F(NamedConstantsTest, TheIntegerBound) {
    struct Case {
        int bound;  // before the text; -1 unset
        char const* text;
        char const* messages;
        int boundAfter;
    } const cases[] = {
        {10, "nc_q1(11).", "t.lp: line 1: number outside of given integer range.\n", 10},
        {10, "#const nc_big = 11.", "t.lp: line 1: number outside of given integer range.\n", 10},
        {-1, "nc_q1(999999999).", "", -1},
        {-1, "nc_q1(7). #maxint = 5.",
         "t.lp: line 1: #maxint must not be less than the maximum integer (7) occurring in input.\n", 5},
        {5, "#maxint = 3.", "t.lp: line 1: Cannot redefine #maxint. Ignoring this definition.\n", 5},
        // The value is a number of the input like any other.
        {5, "#maxint = 9.",
         "t.lp: line 1: number outside of given integer range.\n"
         "t.lp: line 1: Cannot redefine #maxint. Ignoring this definition.\n",
         5},
        {-1, "nc_q2(#maxint).", "t.lp: line 1: #maxint used but no upper integer bound (option -N) given.\n", 0},
        {-1, "#const nc_ten = 10. #maxint = nc_ten.", "", 10},
        {-1, "#maxint = a.", "t.lp: line 1: syntax error in #maxint statement.\n", -1},
    };
    for (Case const& c : cases) {
        // A bound of -1 means no integer bound; MaxIntegerSeen and the named constants are reset
        // so an earlier case's numbers and names do not affect this one.
        MaxInteger = c.bound;
        MaxIntegerSeen = -1;
        NamedConstants.clear();
        parser_errors = 0;
        EXPECT_EQ(Parse(c.text), c.messages) << c.text;
        // A redefinition of #maxint alone is a warning and counts no error; when an out-of-range
        // number comes with it, that one error is counted.
        bool const outOfRange = std::string(c.messages).find("outside") != std::string::npos;
        bool const warningOnly = !outOfRange && std::string(c.messages).find("Ignoring") != std::string::npos;
        EXPECT_EQ(parser_errors, *c.messages && !warningOnly ? 1 : 0) << c.text;
        EXPECT_EQ(MaxInteger, c.boundAfter) << c.text;
    }
    // nc_q1(11) is kept although out of range, and the unbound #maxint reads as 0, matching
    // boundAfter 0 in that case.
    EXPECT_EQ(Facts(), (std::vector<std::string>{"nc_q1(7)", "nc_q1(11)", "nc_q1(999999999)", "nc_q2(0)"}));
}

}  // namespace
}  // namespace language_test
