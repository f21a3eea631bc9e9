/*
 * Tests for the BasicRewriting pass, which works on the global IDB, Constraints and WConstraints
 * that the RewritingTest fixture loads. A table of small programs checks which literals, rules and
 * heads are removed under OptionBasicRewrite, OptionRewriteDeleteRules and the keep-heads
 * argument. Other tests check that the surviving rules and constraints keep their order and that
 * weak constraints stay as they are. They also check the return value that reports an
 * unsatisfiable constraint. The last tests check the builtins and aggregates flags the pass
 * reports. Options are globals, so each test sets the options it relies on before calling run.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "rewriting/basic_rewriting.h"
#include "rewriting_test_program.h"

namespace {

class BasicRewriting : public RewritingTest {
protected:
    // Runs the pass; true when no constraint became unsatisfiable.
    bool run(bool keepHeads = false) {
        // The leading :: reaches the free function, whose name the fixture class hides.
        return ::BasicRewriting(IDB, Constraints, WConstraints, builtins, aggregates, keepHeads);
    }

    static TLITERAL<ATOM> countLiteral(TestProgram& program, bool negative) {
        // A positive or negative literal over a count aggregate, built from the program's aux(V),
        // variable 0 and the numbers 1 and 9.
        return TLITERAL<ATOM>(countAggregate(program.atom("aux(V)"), TERM::variable(0), 1, 9), negative);
    }

    bool builtins = true;  // the findings start true to show that the pass clears them
    bool aggregates = true;
};

// basic and deleteRules set the two global options, and keepHeads goes to run. rules and
// constraints are the expected printouts after the pass.
struct RewriteCase {
    char const* name;
    char const* program;
    bool basic, deleteRules, keepHeads;
    char const* rules;
    char const* constraints;
};

// q, r and s occur in no fact and no head; a is a fact.
RewriteCase const rewriteCases[] = {
    {"positive never-defined literal deletes the rule", "p(X) :- q(X), not r(X).", true, true, false, "", ""},
    {"without rule deletion only the negative literal goes", "p(X) :- q(X), not r(X).", true, false, false,
     "p(_0) :- q(_0).\n", ""},
    {"an always-true body leaves a fact in the rules", "p :- not r.", true, true, false, "p.\n", ""},
    {"head atom negated in the body leaves the head", "a. p v q :- a, not p.", true, true, false, "q :- a, not p.\n",
     ""},
    {"an emptied head turns the rule into a constraint", "a. p :- a, not p.", true, true, false, "",
     ":- a, not p.\n"},
    {"heads kept in well-founded mode (disjunctive)", "a. p v q :- a, not p.", true, true, true,
     "p v q :- a, not p.\n", ""},
    {"heads kept in well-founded mode", "a. p :- a, not p.", true, true, true, "p :- a, not p.\n", ""},
    {"only exactly the same atom leaves the head", "a(1,2). p(X) :- a(X,Y), not p(Y).", true, true, false,
     "p(_0) :- a(_0,_1), not p(_1).\n", ""},
    {"a constraint over a never-defined predicate goes", "a. :- r. :- a, not s.", true, true, false, "",
     ":- a.\n"},
    {"without basic rewriting the program stays as parsed", "p(X) :- q(X), not r(X). t :- not s. :- s.", false,
     true, false, "p(_0) :- q(_0), not r(_0).\nt :- not s.\n", ":- s.\n"},
};

}  // namespace

TEST_F(BasicRewriting, Table) {
    int n = 0;
    for (RewriteCase const& c : rewriteCases) {
        SCOPED_TRACE(c.name);
        // Each case loads under its own name and sets both options again, since an earlier case
        // may have changed them.
        TestProgram program = load("brt" + std::to_string(n++) + "'", c.program);
        OptionBasicRewrite = c.basic;
        OptionRewriteDeleteRules = c.deleteRules;
        EXPECT_TRUE(run(c.keepHeads));
        EXPECT_EQ(program.rules(), c.rules);
        EXPECT_EQ(program.constraints(), c.constraints);
    }
}

TEST_F(BasicRewriting, RulesAndConstraintsKeepTheirOrderAroundDeletions) {
    TestProgram program("brt_order'");
    // Every rule and constraint that uses the never-defined q is removed, and the rest keep their
    // order.
    program.read("a. p1 :- q. p2 :- a. p3 :- q. p4 :- a. :- q. :- a, p1. :- q. :- a, p2.");
    EXPECT_TRUE(run());
    EXPECT_EQ(program.rules(), "p2 :- a.\np4 :- a.\n");
    EXPECT_EQ(program.constraints(), ":- a, p1.\n:- a, p2.\n");
}

TEST_F(BasicRewriting, WeakConstraintsAreNeverChanged) {
    TestProgram program("brt_weak'");
    // r and s are never defined, yet the weak constraint's body stays word for word.
    program.read(":~ r, not s.");
    EXPECT_TRUE(run());
    ASSERT_EQ(WConstraints.size(), 1u);
    EXPECT_EQ(program.show(WConstraints[0].body), "r, not s");
}

TEST_F(BasicRewriting, AConstraintWithNoLiteralLeftIsUnsatisfiable) {
    TestProgram program("brt_unsat'");
    // ":- a, b" goes because b is never defined. In ":- not r" the always-true literal is dropped,
    // which leaves an empty constraint, so run returns false.
    program.read("a. :- a, b. :- not r. :- a.");
    EXPECT_FALSE(run());  // the caller ends the run: no answer set

    TestProgram kept = load("brt_unsat2'", ":- not r.");
    // Without basic rewriting nothing is removed, so the same constraint stays and run returns
    // true.
    OptionBasicRewrite = false;
    EXPECT_TRUE(run());
    EXPECT_EQ(kept.constraints(), ":- not r.\n");
}

// The flag is set only by a built-in in a positive literal that the scan reaches. In a rule body
// that is deleted, only literals before the deleting one are scanned.
TEST_F(BasicRewriting, BuiltinFinding) {
    struct Case {
        char const* program;
        bool basic;
        bool found;
    } const cases[] = {
        {"p(X) :- q(X), X < 2.", true, false},  // deleted at q before the built-in is reached
        {"p(X) :- X < 2, q(X).", true, true},   // found, then deleted at q
        {"p(X) :- q(X), X < 2.", false, true},  // nothing deleted without basic rewriting
        {"a(1). p(X) :- a(X), not X < 2.", true, false},
        {"a(1). :- a(X), not X < 2.", true, false},
        {"a(1). :- a(X), X < 2.", true, true},
        {":~ q(X), X < 2.", true, true},
        {":~ q(X), not X < 2.", true, false},
    };
    int n = 0;
    for (Case const& c : cases) {
        SCOPED_TRACE(c.program);
        TestProgram program = load("brt_b" + std::to_string(n++) + "'", c.program);
        OptionBasicRewrite = c.basic;
        EXPECT_TRUE(run());
        EXPECT_EQ(builtins, c.found);
        EXPECT_FALSE(aggregates);
    }
}

TEST_F(BasicRewriting, AggregateFinding) {
    enum Where { RULE_BODY, CONSTRAINT_BODY, WEAK_BODY };
    struct Case {
        Where where;
        bool negative;
        bool found;
    } const cases[] = {
        {RULE_BODY, false, true}, {RULE_BODY, true, true},  {CONSTRAINT_BODY, true, true},
        {WEAK_BODY, false, true}, {WEAK_BODY, true, false},
    };
    int n = 0;
    for (Case const& c : cases) {
        SCOPED_TRACE(n);
        // IDB[0] is "p :- a", Constraints[0] is ":- a, p" and WConstraints[0] is ":~ a"; each case
        // appends its aggregate to one of these bodies.
        TestProgram program = load("brt_a" + std::to_string(n++) + "'", "a. aux(1). p :- a. :- a, p. :~ a.");
        TLITERAL<ATOM> aggregate = countLiteral(program, c.negative);
        if (c.where == RULE_BODY) IDB[0].body->add(aggregate);
        if (c.where == CONSTRAINT_BODY) Constraints[0].body.add(aggregate);
        if (c.where == WEAK_BODY) WConstraints[0].body.add(aggregate);
        EXPECT_TRUE(run());
        // An aggregate counts in a rule body with either sign, but in a weak constraint only when
        // it is positive.
        EXPECT_EQ(aggregates, c.found);
        EXPECT_FALSE(builtins);
    }
}
