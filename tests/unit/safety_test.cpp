// Which statements are safe: every variable bound by a literal that can
// produce its values.
#include <gtest/gtest.h>

#include <string>

#include "language/safety.h"
#include "language_fixture.h"

namespace language_test {
namespace {

class SafetyTest : public LanguageTest {};

// A statement counts as safe when it is stored: exactly one of IDB and Constraints grows, and no
// "not safe" message appears.
TEST_F(SafetyTest, RulesAndConstraints) {
    MaxInteger = 100;  // for the arithmetic built-ins
    struct Case {
        char const* text;
        bool safe;
    } const cases[] = {
        {"sf_p(X) :- sf_q(X), not sf_r(X).", true},
        {"sf_p(X) :- not sf_r(X).", false},
        {"sf_a :- sf_q(X), X != Y.", false},
        {"sf_a :- sf_q(X), X != a.", true},
        {"sf_p(Y) :- sf_q(X), Y = X.", false},
        {"sf_p(X) :- X = 3.", true},
        {"sf_p(X) :- #int(X).", true},
        {"sf_p(Z) :- +(X, Y, Z).", true},
        {"sf_p(X) :- sf_b, not sf_r(_).", false},
        {"sf_p(C) :- C = #count{X : sf_q(X)}.", true},
        {"sf_p(C) :- not C = #count{X : sf_q(X)}.", false},
        {"sf_a :- #count{X : sf_q(X)} > Y.", false},
        {"sf_a :- sf_q(Y), #count{X : sf_q(X)} > Y.", true},
        {"sf_a :- sf_q(Y), #count{X : sf_s(X), not sf_r(Z)} > 0.", false},
        {"sf_p(X).", false},
        {"sf_a :- sf_q(X), X < Y, Y = 2.", true},
        {":- sf_q(X), not sf_r(Y).", false},
        {":- sf_r(_).", true},
    };
    for (Case const& c : cases) {
        // Both containers are cleared for each case, so the stored check counts only this
        // statement.
        IDB.clear();
        Constraints.clear();
        std::string const messages = Parse(c.text);
        bool const stored = IDB.size() + Constraints.size() == 1;
        EXPECT_EQ(stored, c.safe) << c.text << "\n" << messages;
        EXPECT_EQ(messages.find("not safe") == std::string::npos, c.safe) << c.text << "\n" << messages;
    }
}

TEST_F(SafetyTest, SavesAndWeights) {
    // Variables 0, 1 and 2 stand for X, Y and Z of the body below.
    TERM const x = TERM::variable(0), y = TERM::variable(1), z = TERM::variable(2);
    std::vector<TERM> const arguments{x};
    NonGroundBody body;
    body.add(NonGroundLiteral(ATOM("sf_q", &arguments, PREDICATE_NAMES::TYPE_UNKNOWN), false));
    body.add(NonGroundLiteral(ATOM(1u, {y, x}), false));                   // Y != X binds nothing
    body.add(NonGroundLiteral(ATOM(0u, {z, TERM::constant("a")}), true));  // an equality saves whatever its sign
    // X is saved by the positive sf_q(X) and Z by the equality with a constant, whereas Y occurs
    // only in the inequality.
    EXPECT_TRUE(Saves(body, x));
    EXPECT_FALSE(Saves(body, y));
    EXPECT_TRUE(Saves(body, z));
    // The weight terms are accepted when each of their variables is saved by the body, which holds
    // for variable 0 but not for variable 1.
    EXPECT_TRUE(safeWeights({TERM::variable(0), TERM::integer(1)}, body));
    EXPECT_FALSE(safeWeights({TERM::integer(1000), TERM::variable(1)}, body));
}

}  // namespace
}  // namespace language_test
