// Aggregate literals: the guard forms and their normalisation, the checks of
// the aggregated variables, and the auxiliary rules that take over
// conjunctions of more than one literal.
#include <gtest/gtest.h>

#include <string>

#include "language_fixture.h"

namespace language_test {
namespace {

// Each test goes through the shared language fixture. Parse returns the messages the text
// produced, empty when it is accepted. Rules and ConstraintBodies give what was stored, printed
// with variables numbered _0, _1, ... as they first appear in the rule.
class AggregateRewritingTest : public LanguageTest {};

// This is the predicate's index in the shared predicate table, as text. The names of generated
// auxiliary predicates contain the indices of the predicates in their bodies, so the expected
// names are built from this value.
std::string Index(char const* name) { return std::to_string(ATOM::Predicates.find(name).first); }

// Strict guards move by one to become inclusive, and a missing side is filled in: the lower side
// becomes 0 and the upper side 2147483647 (INT_MAX). For example, "2 > #count{...}" has no lower
// guard, so it gets 0, and the strict 2 becomes <= 1. The aggregated X prints as _0.
TEST_F(AggregateRewritingTest, GuardFormsAreNormalisedToInclusiveBounds) {
    struct Case {
        char const* aggregate;
        char const* stored;
    } const cases[] = {
        {"1 < #count{X : ag_g(X)}", "2 <= #count{_0 : ag_g(_0)} <= 2147483647"},
        {"1 <= #count{X : ag_g(X)}", "1 <= #count{_0 : ag_g(_0)} <= 2147483647"},
        {"2 >= #count{X : ag_g(X)}", "0 <= #count{_0 : ag_g(_0)} <= 2"},
        {"2 > #count{X : ag_g(X)}", "0 <= #count{_0 : ag_g(_0)} <= 1"},
        {"2 = #count{X : ag_g(X)}", "2 <= #count{_0 : ag_g(_0)} <= 2"},
        {"#count{X : ag_g(X)} < 2", "0 <= #count{_0 : ag_g(_0)} <= 1"},
        {"#count{X : ag_g(X)} <= 2", "0 <= #count{_0 : ag_g(_0)} <= 2"},
        {"#count{X : ag_g(X)} = 2", "2 <= #count{_0 : ag_g(_0)} <= 2"},
        {"#count{X : ag_g(X)} >= 2", "2 <= #count{_0 : ag_g(_0)} <= 2147483647"},
        {"#sum{X : ag_g(X)} > 2", "3 <= #sum{_0 : ag_g(_0)} <= 2147483647"},
        {"1 < #max{X : ag_g(X)} < 3", "2 <= #max{_0 : ag_g(_0)} <= 2"},
        {"1 < #min{X : ag_g(X)} <= 3", "2 <= #min{_0 : ag_g(_0)} <= 3"},
        {"1 <= #times{X : ag_g(X)} < 3", "1 <= #times{_0 : ag_g(_0)} <= 2"},
        {"1 <= #count{X : ag_g(X)} <= 3", "1 <= #count{_0 : ag_g(_0)} <= 3"},
    };
    for (Case const& c : cases) {
        // Every case stores a rule with the same head, so the stored rules are emptied first and
        // Rules then holds only the current one.
        IDB.clear();
        EXPECT_EQ(Parse(std::string("ag_h :- ") + c.aggregate + "."), "") << c.aggregate;
        EXPECT_EQ(Rules(), std::vector<std::string>{std::string("ag_h :- ") + c.stored}) << c.aggregate;
    }
}

// A variable guard is kept as written. A strict one stays strict: ag_c4 keeps "_0 <" on the left.
// An equality with a variable puts that variable on both sides. A missing lower side is still 0,
// so in ag_c3 "#count{...} < C" becomes "0 <= #count{...} < _0".
TEST_F(AggregateRewritingTest, VariableGuardsAndAssignment) {
    EXPECT_EQ(Parse("ag_c1(C) :- C = #count{X : ag_g(X)}.\n"
                    "ag_c2(C) :- #sum{X : ag_g(X)} = C.\n"
                    "ag_c3(C) :- ag_n(C), #count{X : ag_g(X)} < C.\n"
                    "ag_c4(C) :- ag_n(C), C < #count{X : ag_g(X)} <= C.\n"),
              "");
    EXPECT_EQ(Rules(), (std::vector<std::string>{
                           "ag_c1(_0) :- _0 <= #count{_1 : ag_g(_1)} <= _0",
                           "ag_c2(_0) :- _0 <= #sum{_1 : ag_g(_1)} <= _0",
                           "ag_c3(_0) :- ag_n(_0), 0 <= #count{_1 : ag_g(_1)} < _0",
                           "ag_c4(_0) :- ag_n(_0), _0 < #count{_1 : ag_g(_1)} <= _0",
                       }));
}

// Y occurs both in the rule body and inside the aggregate, so the aggregate's literal moves into a
// generated rule. That rule's head holds Y first and the aggregated X second, and the aggregate
// then counts over that head, with "> 2" turned into "3 <=". The generated predicate has the IDB
// type and is marked hidden.
TEST_F(AggregateRewritingTest, ConjunctionMovesIntoAnAuxiliaryRule) {
    EXPECT_EQ(Parse("ag_p(Y) :- ag_q(Y), #count{X : ag_r(X,Y)} > 2.\n"), "");
    std::string const aux = "aux#_0_1~" + Index("ag_r") + "_1_0|2";
    EXPECT_EQ(Rules(), (std::vector<std::string>{
                           aux + "(_0,_1) :- ag_r(_1,_0)",
                           "ag_p(_0) :- ag_q(_0), 3 <= #count{_1 : " + aux + "(_0,_1)} <= 2147483647",
                       }));
    EXPECT_EQ(TypeOf(aux.c_str()), PREDICATE_NAMES::TYPE_IDB);
    EXPECT_TRUE(ATOM::Predicates.hidden[ATOM::Predicates.find(aux.c_str()).first]);
}

// The two aggregates differ only in the name of the aggregated variable, so a single generated
// rule serves both. It is stored once, and the constraint, which is kept apart from the rules,
// uses the same predicate.
TEST_F(AggregateRewritingTest, EqualConjunctionsShareOneAuxiliaryRule) {
    EXPECT_EQ(Parse("ag_s1(Y) :- ag_t(Y), #count{X : ag_u(X,Y)} > 0.\n"
                    ":- ag_t(Y), #count{Z : ag_u(Z,Y)} > 1.\n"),
              "");
    std::string const aux = "aux#_0_1~" + Index("ag_u") + "_1_0|2";
    EXPECT_EQ(Rules(), (std::vector<std::string>{
                           aux + "(_0,_1) :- ag_u(_1,_0)",
                           "ag_s1(_0) :- ag_t(_0), 1 <= #count{_1 : " + aux + "(_0,_1)} <= 2147483647",
                       }));
    EXPECT_EQ(ConstraintBodies(),
              std::vector<std::string>{"ag_t(_0), 2 <= #count{_1 : " + aux + "(_0,_1)} <= 2147483647"});
}

// The negated ag_l(X, Y) needs Y bound, so the generated rule also takes ag_c(Y, Z), which binds
// Y; ag_d(Z) binds nothing the aggregate uses and stays out. Z (_1) is in the generated body but
// not in its head, which holds only Y and X.
TEST_F(AggregateRewritingTest, AuxiliaryBodyTakesTheLiteralsThatBindItsNegations) {
    EXPECT_EQ(Parse("ag_b(Y) :- ag_c(Y, Z), ag_d(Z), #count{X : ag_k(X), not ag_l(X, Y)} > 0.\n"), "");
    std::string const aux = "aux#_0_1~" + Index("ag_c") + "_0_2~" + Index("ag_k") + "_1!~" + Index("ag_l") + "_1_0|2";
    EXPECT_EQ(Rules(), (std::vector<std::string>{
                           aux + "(_0,_2) :- ag_c(_0,_1), ag_k(_2), not ag_l(_2,_0)",
                           "ag_b(_0) :- ag_c(_0,_1), ag_d(_1), 1 <= #count{_2 : " + aux + "(_0,_2)} <= 2147483647",
                       }));
}

// Each case gives the exact messages it must produce and whether its rule is still stored. Unsafe
// rules and nested aggregates are dropped; the other errors are reported but the rule is kept.
TEST_F(AggregateRewritingTest, RefusedAggregates) {
    struct Case {
        char const* text;
        char const* messages;
        bool stored;
    } const cases[] = {
        {"ag_e1 :- #count{X, X : ag_p1(X)} > 0.",
         "t.lp: line 1: Variables to be aggregated over can not be used in a different aggregate atom.\n", true},
        {"ag_e2 :- #count{X : ag_p1(X)} > 0, #count{X : ag_p2(X)} > 0.",
         "t.lp: line 1: Variables to be aggregated over can not be used in a different aggregate atom.\n", true},
        {"ag_e3 :- #count{1 : ag_p0} > 0, #count{1 : ag_q0} > 0.",
         "t.lp: line 1: Variables to be aggregated over can not be used in a different aggregate atom.\n"
         "t.lp: line 1: Variables to be aggregated over must be free.\n"
         "t.lp: line 1: Variables to be aggregated over must be free.\n",
         true},
        {"ag_e4 :- ag_q1(X), #count{X : ag_p1(X)} > 1.", "t.lp: line 1: Variables to be aggregated over must be free.\n",
         true},
        {"ag_e5 :- #count{X, Z : ag_p1(X)} > 1.", "t.lp: line 1: Variables to be aggregated over must be free.\n", true},
        {"ag_e6 :- #count{X : ag_p1(X), not ag_s(X,Y)} > 0.",
         "t.lp: line 1: Aggregate conjunction is not safe.\nt.lp: line 1: Rule is not safe.\n", false},
        {"ag_e7 :- #avg{X : ag_p1(X)} > 1.", "t.lp: line 1: Unsupported aggregate predicate #avg.\n", true},
        {"ag_e8 :- #count{X : ag_p1(X)} < 0.", "t.lp: line 1: Upper guard should be greater than 0.\n", true},
        {"ag_e9 :- #count{X : ag_p1(X)} > a.", "t.lp: line 1: A guard should be a number or a variable.\n", true},
        {"ag_e11 :- #count{X : ag_p1(X), #count{Y : ag_p2(Y)} > 1} > 0.", "t.lp: line 1: Aggregates cannot be nested.\n",
         false},
        {":- #count{X : #sum{Y : #min{Z : ag_p1(Z)} > 1} > 1} > 0.", "t.lp: line 1: Aggregates cannot be nested.\n",
         false},
    };
    for (Case const& c : cases) {
        // One case is a constraint, so both stores are emptied and their sizes are added together
        // to count the stored rule.
        IDB.clear();
        Constraints.clear();
        EXPECT_EQ(Parse(c.text), c.messages) << c.text;
        EXPECT_EQ(IDB.size() + Constraints.size(), c.stored ? 1u : 0u) << c.text;
    }
}

}  // namespace
}  // namespace language_test
