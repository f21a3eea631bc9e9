#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "rewriting/projection.h"
#include "rewriting_test_program.h"

namespace {

class Projection : public RewritingTest {};

struct ProjectCase {
    char const* program;
    char const* rules;  // the rules afterwards, auxiliary rules last
    bool projectionsExist;
};

ProjectCase const projectCases[] = {
    {"p(X) :- q(X,Y), r(X).",
     R"(p(_0) :- "_q,2"(_0), r(_0).
"_q,2"(_0) :- q(_0,_1).
)",
     true},
    // Fewer than two positive literals that are not built-in.
    {"p(X) :- q(X,Y), X > 1, not r(Y).", "p(_0) :- q(_0,_1), >(_0,1), not r(_1).\n", false},
    // Qualifies, nothing to project.
    {"p(X) :- q(X), r(X).", "p(_0) :- q(_0), r(_0).\n", true},
    // Y also occurs in a negative literal: not local.
    {"p(X) :- q(X,Y), r(X), not s(Y).", "p(_0) :- q(_0,_1), r(_0), not s(_1).\n", true},
    // A repeated local variable is spelled in the name.
    {"p(X) :- q(X,Y,Y), r(X).",
     R"(p(_0) :- "_q,2,3=2"(_0), r(_0).
"_q,2,3=2"(_0) :- q(_0,_1,_1).
)",
     true},
    // Constants are marks of the name, not arguments; a repeated shared
    // variable stays an argument at each occurrence.
    {"p(X) :- q(a,X,Y,X,7), r(X).",
     R"(p(_0) :- "_q,[1=a],3,[4=2],[5=int[7]]"(_0,_0), r(_0).
"_q,[1=a],3,[4=2],[5=int[7]]"(_0,_0) :- q(a,_0,_1,_0,7).
)",
     true},
    // Pass one takes the built-in along; pass two copies it into r's own rule.
    {"p(X) :- q(X,Y), r(X), X > 2.",
     R"(p(_0) :- "_q,2>,1,[2=int[2]]"(_0), "_r>,1,[2=int[2]]"(_0).
"_q,2>,1,[2=int[2]]"(_0) :- q(_0,_1), >(_0,2).
"_r>,1,[2=int[2]]"(_0) :- r(_0), >(_0,2).
)",
     true},
    // No local variable: pass two alone.
    {"p(X) :- q(X), r(X), X > 2.",
     R"(p(_0) :- "_q>,1,[2=int[2]]"(_0), "_r>,1,[2=int[2]]"(_0).
"_q>,1,[2=int[2]]"(_0) :- q(_0), >(_0,2).
"_r>,1,[2=int[2]]"(_0) :- r(_0), >(_0,2).
)",
     true},
    // The auxiliary rule keeps the written order of the literal and its
    // built-in literals.
    {"p(X) :- X > 2, q(X,Y), r(X), X < 9.",
     R"(p(_0) :- "_q,2>,1,[2=int[2]]<,1,[2=int[9]]"(_0), "_r>,1,[2=int[2]]<,1,[2=int[9]]"(_0).
"_q,2>,1,[2=int[2]]<,1,[2=int[9]]"(_0) :- >(_0,2), q(_0,_1), <(_0,9).
"_r>,1,[2=int[2]]<,1,[2=int[9]]"(_0) :- >(_0,2), r(_0), <(_0,9).
)",
     true},
    // A built-in literal spread over two literals stays in the statement.
    {"p(X) :- q(X), r(Y), X < Y.", "p(_0) :- q(_0), r(_1), <(_0,_1).\n", true},
    // Auxiliary atoms come in the order made: pass one's before pass two's;
    // a negative built-in goes after the projected literal.
    {"p(X) :- q(X,Y), r(Y,Z), not X == Y.",
     R"(p(_0) :- "_r,2"(_1), "_q_==,1,2"(_0,_1).
"_r,2"(_1) :- r(_1,_2).
"_q_==,1,2"(_0,_1) :- q(_0,_1), not ==(_0,_1).
)",
     true},
    // Every argument dropped: auxiliary atoms without arguments.
    {"p :- q(Y), r(Z).",
     R"(p :- "_q,1", "_r,1".
"_q,1" :- q(_0).
"_r,1" :- r(_1).
)",
     true},
    // Two statements with one pattern share one auxiliary rule.
    {"p(X) :- q(X,Y), r(X). t(Z) :- q(Z,W), s(Z).",
     R"(p(_0) :- "_q,2"(_0), r(_0).
t(_0) :- "_q,2"(_0), s(_0).
"_q,2"(_0) :- q(_0,_1).
)",
     true},
};

}  // namespace

TEST_F(Projection, RulesTable) {
    int n = 0;
    for (ProjectCase const& c : projectCases) {
        SCOPED_TRACE(c.program);
        TestProgram program = load("prj" + std::to_string(n++) + "'", c.program);
        ProjectionRewriting(IDB);
        EXPECT_EQ(program.rules(), c.rules);
        EXPECT_EQ(ProjectionsExist, c.projectionsExist);
    }
}

TEST_F(Projection, AuxiliaryPredicatesAreInternalRules) {
    TestProgram program("prjaux'");
    program.read("p(X) :- q(X,Y), r(X).");
    ProjectionRewriting(IDB);
    ATOM const& aux = IDB[1].head->front();
    EXPECT_EQ(aux.getType(), PREDICATE_NAMES::TYPE_IDB);
    EXPECT_TRUE(ATOM::Predicates.hidden[aux.getPredicate()]);
}

TEST_F(Projection, ConstraintsGetTheirAuxiliaryRulesInTheRules) {
    TestProgram program("prjcon'");
    program.read("p(X) :- q(X,Y), r(X). :- q(X,Y), r(X), not p(X). :- q(X,Y), r(X), s(Y).");
    Constraints[0].fromQuery = true;
    ProjectionRewriting(Constraints, IDB);
    EXPECT_EQ(program.constraints(), R"(:- "_q,2"(_0), r(_0), not p(_0).
:- q(_0,_1), r(_0), s(_1).
)");
    EXPECT_FALSE(Constraints[0].fromQuery);
    EXPECT_EQ(program.rules(), R"(p(_0) :- q(_0,_1), r(_0).
"_q,2"(_0) :- q(_0,_1).
)");
}

TEST_F(Projection, ProjectAddressesTheGlobalStatements) {
    TestProgram program("prjpos'");
    program.read("p(X) :- q(X,Y), r(X). :- s(X,Y), r(X).");
    Project(5, true);  // past the end: nothing
    Project(5, false);
    EXPECT_EQ(IDB.size(), 1u);
    Project(0, false);
    Project(0, true);
    EXPECT_EQ(program.constraints(), ":- \"_s,2\"(_0), r(_0).\n");
    EXPECT_EQ(program.rules(), R"(p(_0) :- "_q,2"(_0), r(_0).
"_s,2"(_0) :- s(_0,_1).
"_q,2"(_0) :- q(_0,_1).
)");
}

// An aggregate shares the variables of its guards and of its atom with the
// statement: here Y, which is then no longer local to q.
TEST_F(Projection, AggregateVariablesAreShared) {
    TestProgram program("prjagg'");
    program.read("p(X) :- q(X,Y), r(X).");
    ATOM aux = program.atom("aux(V,W)");  // aux(_2,_1): the aggregated V and the shared Y
    std::vector<TERM> args{TERM::variable(2), TERM::variable(1)};
    aux.setParams(&args);
    ATOM const count = countAggregate(aux, TERM::variable(2), 1, 5);
    IDB[0].body->add(TLITERAL<ATOM>(count, false));
    std::string const before = program.rules();
    ProjectionRewriting(IDB);
    EXPECT_EQ(program.rules(), before);
    EXPECT_TRUE(ProjectionsExist);
}

// Variable tables follow the statement's own variable numbers, however
// high they are.
TEST_F(Projection, HighVariableNumbers) {
    TestProgram program("prjhigh'");
    program.read("p(X) :- q(X,Y), r(X).");
    std::vector<TERM> args{TERM::variable(0), TERM::variable(200)};
    (*IDB[0].body)[0].atom.setParams(&args);
    ProjectionRewriting(IDB);
    EXPECT_EQ(program.rules(), R"(p(_0) :- "_q,2"(_0), r(_0).
"_q,2"(_0) :- q(_0,_200).
)");
}

// Names never let two different patterns meet: a predicate whose name ends
// in "_" beside a negative built-in literal, a constant whose text reads
// like an integer mark. Each statement keeps a helper defined over its own
// literal.
TEST_F(Projection, DifferentPatternsNeverShareAHelper) {
    TestProgram program("prjclash'");
    program.read(
        "p(X) :- q(X), s(X), not X < 3."
        "t(X) :- q_(X), s(X), X < 3."
        "u(X) :- m(X,Y,7), s(X)."
        "w(X) :- m(X,Y,c), s(X).");
    std::vector<TERM> args{TERM::variable(0), TERM::variable(1), TERM::constant("int[7]")};
    (*IDB[3].body)[0].atom.setParams(&args);
    ProjectionRewriting(IDB);
    EXPECT_EQ(program.rules(), R"(p(_0) :- "_q_<,1,[2=int[3]]"(_0), "_s_<,1,[2=int[3]]"(_0).
t(_0) :- "_q\_<,1,[2=int[3]]"(_0), "_s<,1,[2=int[3]]"(_0).
u(_0) :- "_m,2,[3=int[7]]"(_0), s(_0).
w(_0) :- "_m,2,[3=int\[7\]]"(_0), s(_0).
"_q_<,1,[2=int[3]]"(_0) :- q(_0), not <(_0,3).
"_s_<,1,[2=int[3]]"(_0) :- s(_0), not <(_0,3).
"_q\_<,1,[2=int[3]]"(_0) :- q_(_0), <(_0,3).
"_s<,1,[2=int[3]]"(_0) :- s(_0), <(_0,3).
"_m,2,[3=int[7]]"(_0) :- m(_0,_1,7).
"_m,2,[3=int\[7\]]"(_0) :- m(_0,_1,int[7]).
)");
}
