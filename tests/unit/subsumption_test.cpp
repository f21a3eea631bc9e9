#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "rewriting/subsumption.h"
#include "rewriting_test_program.h"

namespace {

class Subsumption : public RewritingTest {};

struct PairCase {
    char const* r1;
    char const* r2;
    bool r1SubsumesR2;
    bool r2SubsumesR1;
};

PairCase const pairCases[] = {
    {"p(X) :- q(X).", "p(Y) :- q(Y), r(Y).", true, false},
    // A constant of r1 never maps onto a variable of r2.
    {"p(a) :- q(a).", "p(X) :- q(X).", false, true},
    {"p :- not q.", "p :- q.", false, false},
    // Exchanged arguments of "!=".
    {"p(X) :- q(X,Y), X != Y.", "p(A) :- q(A,B), B != A.", true, true},
    {"p(X) :- q(X,Y), X < Y.", "p(A) :- q(A,B), B < A.", false, false},
    // Greedy: q(X) is bound to its last candidate q(b), then r(X) has none.
    {"h :- q(X), r(X).", "h :- q(a), q(b), r(a), r(c).", false, false},
    // A rule with a body never subsumes a bodiless rule.
    {"p v q.", "p v q v s :- t.", true, false},
    {"p(X) v q(X) :- r(X).", "p(Y) :- r(Y).", false, true},
    // Several head atoms of r1 may map onto one of r2.
    {"p(X) v p(Y) :- q(X,Y).", "p(Z) :- q(Z,Z).", true, false},
};

}  // namespace

TEST_F(Subsumption, Pairs) {
    int n = 0;
    for (PairCase const& c : pairCases) {
        SCOPED_TRACE(std::string(c.r1) + "  ~  " + c.r2);
        TestProgram program = load("sub" + std::to_string(n++) + "'", std::string(c.r1) + c.r2);
        ASSERT_EQ(IDB.size(), 2u);
        EXPECT_EQ(subsumes(IDB[0], IDB[1]), c.r1SubsumesR2);
        EXPECT_EQ(subsumes(IDB[1], IDB[0]), c.r2SubsumesR1);
    }
}

// An aggregate literal has no candidate: a rule with one subsumes nothing,
// but may itself be subsumed.
TEST_F(Subsumption, AggregateLiterals) {
    TestProgram program("subagg'");
    program.read("aux(1). p :- a. p :- a. p :- a.");
    TLITERAL<ATOM> const count(countAggregate(program.atom("aux(V)"), TERM::variable(0)), false);
    IDB[1].body->add(count);
    IDB[2].body->add(count);
    EXPECT_TRUE(subsumes(IDB[0], IDB[1]));
    EXPECT_FALSE(subsumes(IDB[1], IDB[0]));
    EXPECT_FALSE(subsumes(IDB[1], IDB[2]));  // not even an identical copy
}

TEST_F(Subsumption, PassKeepsTheLaterOfTwoEquivalentRulesAndTheOrder) {
    struct Case {
        char const* program;
        char const* rules;
    } const cases[] = {
        {"p(X) :- q(X). p(Y) :- q(Y), r(Y).", "p(_0) :- q(_0).\n"},
        {"p(Y) :- q(Y), r(Y). p(X) :- q(X).", "p(_0) :- q(_0).\n"},
        {"p(X) :- q(X,Y), X != Y. p(A) :- q(A,B), B != A.", "p(_0) :- q(_0,_1), !=(_1,_0).\n"},
        // The outer rule goes; the rules after it are compared in turn.
        {"p(X) :- q(X), r(X). s :- t. p(X) :- q(X).", "s :- t.\np(_0) :- q(_0).\n"},
        {"a(X) :- b(X). c :- d. a(Y) :- b(Y), e(Y). c :- d, f. g :- h. c :- d.",
         "a(_0) :- b(_0).\ng :- h.\nc :- d.\n"},
    };
    int n = 0;
    for (Case const& c : cases) {
        SCOPED_TRACE(c.program);
        TestProgram program = load("subpass" + std::to_string(n++) + "'", c.program);
        EXPECT_TRUE(SubsumptionCheckingRewriting(IDB));
        EXPECT_EQ(program.rules(), c.rules);
    }
}
