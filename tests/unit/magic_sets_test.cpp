/*
 * Checks a magic-sets rewriting pass against three tables of cases. Query cases expect a refusal
 * message or none. Refusal cases expect the stderr messages and rules left unchanged. Rewrite
 * cases compare the printed rules after the pass. Each case loads its program under its own name,
 * built from a prefix and a running count, before the pass or query check runs. Two more tests
 * check the heads left after rewriting and the rules kept for an aggregate body literal.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "rewriting/magic_sets.h"
#include "rewriting_test_program.h"

namespace {

class MagicSets : public RewritingTest {
protected:
    // Runs the pass; returns what it wrote on the error stream.
    static std::string rewrite() {
        // Capture starts before the pass and ends right after it, so every message the pass prints
        // lands in the returned string; an empty string means it printed nothing.
        testing::internal::CaptureStderr();
        MagicRewriting();
        return testing::internal::GetCapturedStderr();
    }
};

struct QueryCase {
    char const* program;
    char const* refusal;  // null: the query suits
};

// The first literal that fails decides the message, as the two mixed e(a)/p(X) queries show. The
// ground query with a negative IDB literal is accepted with no refusal.
QueryCase const queryCases[] = {
    {"p(X) :- e(X). e(a).", "No query supplied. Cannot apply Magic Sets Optimization."},
    {"p(X) :- e(X). e(a). ?- p(X).", "Non-ground queries are not supported yet for the Magic Sets Technique."},
    {"p(X) :- e(X). e(a). ?- not e(a).", "EDB predicates are not allowed in queries (not e(a))."},
    // Literals in query order, each tested for variables before its type.
    {"p(X) :- e(X). e(a). ?- e(a), p(X).", "EDB predicates are not allowed in queries (e(a))."},
    {"p(X) :- e(X). e(a). ?- p(X), e(a).", "Non-ground queries are not supported yet for the Magic Sets Technique."},
    {"p(X) :- e(X). e(a). ?- p(a), not p(b).", nullptr},
};

struct RefusalCase {
    char const* program;
    char const* messages;
};

// Messages come one per line, with the closing line last. The disjunctive case gets three reasons
// before it, so the pass reports every reason it finds instead of stopping at the first.
RefusalCase const refusalCases[] = {
    {"p :- q. q :- r. r. ?- p.",
     "The query must have at least one not propositional IDB atom.\n"
     "It is not possible to apply the Magic Sets optimization.\n"},
    {"e(a). ?- e(a).",
     "The query must have at least one not propositional IDB atom.\n"
     "It is not possible to apply the Magic Sets optimization.\n"},
    {"p(X) :- e(X). e(a). :- p(b). ?- p(a).",
     "Magic Sets for constraints are not yet implemented.\n"
     "It is not possible to apply the Magic Sets optimization.\n"},
    {"p v q :- e. e. :- q. ?- p.",
     "The query must have at least one not propositional IDB atom.\n"
     "Magic Sets for constraints are not yet implemented.\n"
     "Magic Sets for disjunctive programs are not yet implemented.\n"
     "It is not possible to apply the Magic Sets optimization.\n"},
};

struct RewriteCase {
    char const* name;
    char const* program;
    char const* rules;  // query rules, magic rules, magic facts, modified rules
};

// In the expected text, adorned predicates print as name#adornment, with b and f as the case names
// use them, and magic predicates carry a leading underscore. Variables print as _0, _1 and so on;
// the head's arguments come first in each rule.
RewriteCase const rewriteCases[] = {
    {"bindings pass from the head through a bound EDB literal",
     "e(a,b). p(X) :- e(X,Y), p(Y). p(X) :- e(X,X). ?- p(a).",
     R"(p(a) :- p#b(a).
_p#b(_1) :- _p#b(_0), e(_0,_1).
_p#b(a).
p#b(_0) :- _p#b(_0), e(_0,_1), p#b(_1).
p#b(_0) :- _p#b(_0), e(_0,_0).
)"},
    {"a literal with a bound term goes first and binds the others",
     "p(X) :- q(Y), r(X,Y). q(Y) :- s(Y). r(X,Y) :- t(X,Y). s(1). t(1,1). ?- p(1).",
     R"(p(1) :- p#b(1).
_r#bf(_0) :- _p#b(_0).
_q#b(_1) :- _p#b(_0), r#bf(_0,_1).
_p#b(1).
p#b(_0) :- _p#b(_0), r#bf(_0,_1), q#b(_1).
q#b(_0) :- _q#b(_0), s(_0).
r#bf(_0,_1) :- _r#bf(_0), t(_0,_1).
)"},
    {"one predicate reached with two adornments gets two copies",
     "p(X) :- q(X,Z), q(Z,X). q(X,Y) :- e(X,Y). e(a,b). ?- p(a).",
     R"(p(a) :- p#b(a).
_q#bf(_0) :- _p#b(_0).
_q#bb(_1,_0) :- _p#b(_0), q#bf(_0,_1).
_p#b(a).
p#b(_0) :- _p#b(_0), q#bf(_0,_1), q#bb(_1,_0).
q#bb(_0,_1) :- _q#bb(_0,_1), e(_0,_1).
q#bf(_0,_1) :- _q#bf(_0), e(_0,_1).
)"},
    {"literals never permissible are appended in body order",
     "p(X) :- #int(Y), q(X), X < Y. q(X) :- e(X). e(1). ?- p(1).",
     R"(p(1) :- p#b(1).
_q#b(_0) :- _p#b(_0).
_p#b(1).
p#b(_0) :- _p#b(_0), q#b(_0), #int(_1), <(_0,_1).
q#b(_0) :- _q#b(_0), e(_0).
)"},
    {"a literal equal to the head gives no magic rule",
     "p(X) :- q(X), p(X). q(X) :- e(X). e(1). ?- p(1).",
     R"(p(1) :- p#b(1).
_q#b(_0) :- _p#b(_0).
_p#b(1).
p#b(_0) :- _p#b(_0), q#b(_0), p#b(_0).
q#b(_0) :- _q#b(_0), e(_0).
)"},
    {"a negative query literal is adorned as a positive one; unreached rules go",
     "p(X) :- e(X). u(X) :- f(X). e(a). f(b). ?- not p(a).",
     R"(p(a) :- p#b(a).
_p#b(a).
p#b(_0) :- _p#b(_0), e(_0).
)"},
    // A negative literal cannot bind Y: q stays free, and no magic rule
    // with an unbound Y in its head is made.
    {"a negative literal binds nothing",
     "p(X) :- e(X), not X == Y, q(Y). q(Y) :- f(Y). e(1). f(2). ?- p(1).",
     R"(p(1) :- p#b(1).
_p#b(1).
p#b(_0) :- _p#b(_0), e(_0), q#f(_1), not ==(_0,_1).
q#f(_0) :- f(_0).
)"},
    // p has no argument to be asked with: the magic atom of q#b(a) follows
    // from the literals before it alone (here none: a magic fact).
    {"a head without bound arguments still seeds its body literals",
     "r(X) :- p, e(X). p :- q(a). q(X) :- e(X). e(a). ?- r(a).",
     R"(r(a) :- r#b(a).
_q#b(a).
_r#b(a).
r#b(_0) :- _r#b(_0), e(_0), p.
p :- q#b(a).
q#b(_0) :- _q#b(_0), e(_0).
)"},
    {"the rules weak constraints need are kept, unadorned",
     "p(X) :- e(X). w(X) :- f(X). e(a). f(b). :~ w(X). ?- p(a).",
     R"(p(a) :- p#b(a).
_p#b(a).
p#b(_0) :- _p#b(_0), e(_0).
w(_0) :- f(_0).
)"},
};

}  // namespace

TEST_F(MagicSets, QueryRefusals) {
    int n = 0;
    for (QueryCase const& c : queryCases) {
        SCOPED_TRACE(c.program);
        // The counter makes each case's program name differ from the others loaded in this loop.
        TestProgram program = load("mgq" + std::to_string(n++) + "'", c.program);
        // An empty optional means the query is accepted.
        std::optional<std::string> refusal = MagicSetsQueryRefusal();
        if (!c.refusal) {
            EXPECT_FALSE(refusal.has_value());
            continue;
        }
        ASSERT_TRUE(refusal.has_value());
        EXPECT_EQ(program.strip(*refusal), c.refusal);
    }
}

TEST_F(MagicSets, PassRefusalsLeaveTheProgramAlone) {
    int n = 0;
    for (RefusalCase const& c : refusalCases) {
        SCOPED_TRACE(c.program);
        TestProgram program = load("mgr" + std::to_string(n++) + "'", c.program);
        // The printed rules are taken before the pass so the comparison after it shows that a
        // refusal changes nothing.
        std::string const before = program.rules();
        EXPECT_EQ(rewrite(), c.messages);
        EXPECT_EQ(program.rules(), before);
    }
}

TEST_F(MagicSets, Rewriting) {
    int n = 0;
    for (RewriteCase const& c : rewriteCases) {
        SCOPED_TRACE(c.name);
        TestProgram program = load("mgw" + std::to_string(n++) + "'", c.program);
        // No stderr output is expected for any rewrite case, so each one goes through without a
        // refusal.
        EXPECT_EQ(rewrite(), "");
        EXPECT_EQ(program.rules(), c.rules);
    }
}

TEST_F(MagicSets, AdornedAndMagicPredicatesArePrinted) {
    TestProgram program("mgp'");
    program.read("e(a,b). p(X) :- e(X,Y), p(Y). ?- p(a).");
    rewrite();
    // Every head left in IDB, including the adorned and magic predicates the pass made, must be
    // visible and of IDB type so it shows up when printed.
    for (auto const& rule : IDB) {
        EXPECT_FALSE(ATOM::Predicates.hidden[rule.head->front().getPredicate()]) << program.show(rule);
        EXPECT_EQ(rule.head->front().getType(), PREDICATE_NAMES::TYPE_IDB) << program.show(rule);
    }
}

// The rules an aggregate of a reached rule ranges over are kept (its
// conjunction's predicate is never asked for through an adorned literal).
TEST_F(MagicSets, AggregateConjunctionsKeepTheirRules) {
    TestProgram program("mga'");
    program.read("p(X) :- e(X), f(X). s(V) :- f(V). e(a). f(b). ?- p(a).");
    ATOM s = program.atom("s(V)");
    std::vector<TERM> args{TERM::variable(1)};
    s.setParams(&args);
    // s(V) is given variable 1 as its only argument, and countAggregate builds an aggregate over
    // it on that variable. The result is added to the body of the first rule, p(X) :- e(X), f(X).
    ATOM const count = countAggregate(s, TERM::variable(1));
    IDB[0].body->add(TLITERAL<ATOM>(count, false));
    EXPECT_EQ(rewrite(), "");
    // There are four rules: the query rule, the magic fact, the modified p rule and the kept s
    // rule. The s rule sits last, after the modified rule it serves.
    ASSERT_EQ(IDB.size(), 4u);
    EXPECT_EQ(program.show(IDB[0]), "p(a) :- p#b(a).");
    EXPECT_EQ(program.show(IDB[1]), "_p#b(a).");
    EXPECT_EQ(program.show(IDB[3]), "s(_0) :- f(_0).");
    TCONJUNCTION<TLITERAL<ATOM>> const& body = *IDB[2].body;
    ASSERT_EQ(body.size(), 4u);  // the magic literal, e(X), f(X), then the aggregate: ranked last
    EXPECT_TRUE(body[3].atom.isAggregate());
}
