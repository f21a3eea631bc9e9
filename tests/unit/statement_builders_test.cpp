// Storing facts, rules, constraints and weak constraints: the facts/rules
// classification of predicates, equality binding, safety and the variable
// limit, weights and levels, range facts and true negation.
#include <gtest/gtest.h>

#include <string>

#include "language_fixture.h"

namespace language_test {
namespace {

class StatementBuildersTest : public LanguageTest {};

// Joins prefix0 up to prefix(count-1) with ", ", so Variables("X", 3) gives "X0, X1, X2" and a
// count of 0 gives "". The names all differ, so each one counts as a separate variable.
std::string Variables(char const* prefix, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += (i ? ", " : "") + std::string(prefix) + std::to_string(i);
    return text;
}

// Every sb_p fact becomes a rule as soon as one rule defines sb_p, including sb_p(d), which comes
// after that rule. They keep their textual order among the rules. sb_q is only ever given as
// facts, so it stays EDB. The variable in the rule makes the IDB non-ground.
TEST_F(StatementBuildersTest, FactsMoveToTheRulesWhenARuleDefinesTheirPredicate) {
    EXPECT_EQ(Parse("sb_p(a). sb_p(b). sb_q(c).\nsb_p(X) :- sb_q(X).\nsb_p(d).\n"), "");
    EXPECT_EQ(Facts(), std::vector<std::string>{"sb_q(c)"});
    EXPECT_EQ(Rules(), (std::vector<std::string>{"sb_p(a)", "sb_p(b)", "sb_p(_0) :- sb_q(_0)", "sb_p(d)"}));
    EXPECT_EQ(TypeOf("sb_p"), PREDICATE_NAMES::TYPE_IDB);
    EXPECT_EQ(TypeOf("sb_q"), PREDICATE_NAMES::TYPE_EDB);
    EXPECT_FALSE(IsIDBGround);
}

// A disjunctive fact is stored as a rule. The repeated sb_f(1) is stored only once. The IDB counts
// as ground because its one rule has no variables.
TEST_F(StatementBuildersTest, DisjunctiveFactsAreRulesAndFactsAreKeptOnce) {
    EXPECT_EQ(Parse("sb_d1 v sb_d2.\nsb_f(1). sb_f(1).\n"), "");
    EXPECT_EQ(Rules(), std::vector<std::string>{"sb_d1 v sb_d2"});
    EXPECT_EQ(Facts(), std::vector<std::string>{"sb_f(1)"});
    EXPECT_TRUE(IsIDBGround);
}

TEST_F(StatementBuildersTest, SafetyAndEqualityBinding) {
    struct Case {
        char const* text;
        char const* messages;
        char const* stored;  // the rule as stored, "" when refused
    } const cases[] = {
        {"sb_s1(X) :- sb_s2(Y).", "t.lp: line 1: Rule is not safe.\n", ""},
        {"sb_s3(X) :- X == a.", "", "sb_s3(a) :- ==(a,a)"},
        {"sb_s4(X) :- 3 = X, sb_s5(X).", "", "sb_s4(3) :- ==(3,3), sb_s5(3)"},
        {"sb_s6(X) :- X == a, not sb_s7(X).", "", "sb_s6(a) :- ==(a,a), not sb_s7(a)"},
        {"sb_s9 :- sb_s5(X), X == 1, not #count{A : sb_s7(A)} > X.", "",
         "sb_s9 :- sb_s5(1), ==(1,1), not 1 < #count{_1 : sb_s7(_1)} <= 2147483647"},
        {"sb_s8(X).", "t.lp: line 1: Rule is not safe.\n", ""},
    };
    // IDB and parser_errors are cleared for each case, so Rules() shows only that case's rule. An
    // empty message means no error was counted, and any message means exactly one. An equality
    // binds its variable whichever side the constant is on. The value is substituted into the
    // head, the negated literals and the aggregate guard: in the aggregate case X becomes 1,
    // turning "> X" into "1 < ... <= 2147483647".
    for (Case const& c : cases) {
        IDB.clear();
        parser_errors = 0;
        EXPECT_EQ(Parse(c.text), c.messages) << c.text;
        EXPECT_EQ(parser_errors, *c.messages ? 1 : 0) << c.text;
        std::vector<std::string> expected;
        if (*c.stored) expected.push_back(c.stored);
        EXPECT_EQ(Rules(), expected) << c.text;
    }
}

// The limit of 60 holds the same way for rules, constraints and weak constraints. The three
// refused statements plus the anonymous case account for the four errors. Only the first rule
// reaches IDB.
TEST_F(StatementBuildersTest, AtMostSixtyVariablesPerStatement) {
    std::string const sixty = Variables("X", 60);
    std::string const sixtyOne = Variables("X", 61);
    EXPECT_EQ(Parse("sb_v60(" + sixty + ") :- sb_w60(" + sixty + ").\n"), "");
    EXPECT_EQ(IDB.size(), 1u);
    EXPECT_EQ(Parse("sb_v61(" + sixtyOne + ") :- sb_w61(" + sixtyOne + ").\n"),
              "t.lp: line 1: Rule contains too many variables.\n");
    EXPECT_EQ(Parse(":- sb_w61(" + sixtyOne + ").\n"), "t.lp: line 1: Constraint contains too many variables.\n");
    EXPECT_EQ(Parse(":~ sb_w61(" + sixtyOne + "). [1:1]\n"),
              "t.lp: line 1: Weak constraint contains too many variables.\n");
    // Anonymous variables count too.
    std::string anonymous = "_";
    // Builds 61 underscores: the first one plus 60 more. Each anonymous variable is counted
    // separately, so this is one over the limit.
    for (int i = 1; i < 61; ++i) anonymous += ", _";
    EXPECT_EQ(Parse(":- sb_w61(" + anonymous + ").\n"),
              "t.lp: line 1: Constraint contains too many variables.\n");
    EXPECT_EQ(IDB.size(), 1u);
    EXPECT_TRUE(Constraints.empty());
    EXPECT_TRUE(WConstraints.empty());
    EXPECT_EQ(parser_errors, 4);
}

// The third constraint is unsafe because X occurs only under "not". The repeated "not sb_c4(X)" is
// stored once. With no rules parsed, IsIDBGround stays true, while the variable in the second
// constraint makes the constraints non-ground.
TEST_F(StatementBuildersTest, Constraints) {
    EXPECT_EQ(Parse(":- sb_c1, sb_c2.\n:- sb_c3(X), not sb_c4(X), not sb_c4(X).\n:- not sb_c3(X).\n"),
              "t.lp: line 3: Constraint is not safe.\n");
    EXPECT_EQ(ConstraintBodies(), (std::vector<std::string>{"sb_c1, sb_c2", "sb_c3(_0), not sb_c4(_0)"}));
    EXPECT_FALSE(Constraints[0].fromQuery);
    EXPECT_FALSE(IsConstraintsGround);
    EXPECT_TRUE(IsIDBGround);
}

// Weights are stored in thousandths: 2 becomes 2000, 1.5 becomes 1500 and 1.05 becomes 1050. An
// omitted weight means 1 (stored as 1000) and an omitted level means 1. A fourth decimal is
// truncated (1.2345 becomes 1234) with a warning only. The largest accepted weight, 2147483.647,
// becomes 2147483647. The next whole unit, 2147484, is out of range, including when it reaches the
// weight through an equality.
TEST_F(StatementBuildersTest, WeakConstraintWeightsAndLevels) {
    struct Case {
        char const* text;
        char const* messages;
        char const* stored;  // "" when refused
    } const cases[] = {
        {":~ sb_w1.", "", "sb_w1 [1000:1]"},
        {":~ sb_w1. [2:]", "", "sb_w1 [2000:1]"},
        {":~ sb_w1. [:3]", "", "sb_w1 [1000:3]"},
        {":~ sb_w1. [1.5:2]", "", "sb_w1 [1500:2]"},
        {":~ sb_w1. [1.05:]", "", "sb_w1 [1050:1]"},
        {":~ sb_w1. [1.2345:]", "t.lp: line 1: Number has more precision than supported. Truncated.\n",
         "sb_w1 [1234:1]"},
        {":~ sb_w2(X). [X:]", "", "sb_w2(_0) [_0:1]"},
        {":~ sb_w3(X, Y). [X:Y]", "", "sb_w3(_0,_1) [_0:_1]"},
        {":~ sb_w1. [Y:]", "t.lp: line 1: Weak constraint is not safe.\n", ""},
        {":~ sb_w1. [:L]", "t.lp: line 1: Weak constraint is not safe.\n", ""},
        {":~ sb_w1. [a:]", "t.lp: line 1: A weight should be a number or a variable.\n", ""},
        {":~ sb_w1. [:a]", "t.lp: line 1: A level should be a number or a variable.\n", ""},
        {":~ sb_w1. [:0]", "t.lp: line 1: Level must be a positive integer..\n", ""},
        // A weight bound by an equality counts whole units, as a variable's value does.
        {":~ sb_w2(Y), Y == 4. [Y:]", "", "sb_w2(4), ==(4,4) [4000:1]"},
        {":~ sb_w2(Y), Y == 4. [:Y]", "", "sb_w2(4), ==(4,4) [1000:4]"},
        {":~ sb_w2(Y), Y == 2147484. [Y:]", "t.lp: line 1: Weight is out of the supported range.\n", ""},
        {":~ sb_w2(Y), Y == a. [Y:]", "t.lp: line 1: A weight should be a number or a variable.\n", ""},
        {":~ sb_w2(Y), Y == 0. [:Y]", "t.lp: line 1: Level must be a positive integer..\n", ""},
        {":~ sb_w1. [2147483.647:]", "", "sb_w1 [2147483647:1]"},
        {":~ sb_w1. [2147484:]", "t.lp: line 1: Weight is out of the supported range.\n", ""},
        {":~ sb_w1. [999999999.999:]", "t.lp: line 1: Weight is out of the supported range.\n", ""},
    };
    // WeakConstraintFormat is reset for each case, because the first weak constraint fixes the
    // weight format for every later one. Without the reset, the "[:3]" case would be refused.
    for (Case const& c : cases) {
        WConstraints.clear();
        WeakConstraintFormat = WC_UNSET;
        parser_errors = 0;
        // The truncation message is printed but is not counted in parser_errors.
        bool const warningOnly = std::string(c.messages).find("Truncated") != std::string::npos;
        EXPECT_EQ(Parse(c.text), c.messages) << c.text;
        EXPECT_EQ(parser_errors, *c.messages && !warningOnly ? 1 : 0) << c.text;
        std::vector<std::string> expected;
        if (*c.stored) expected.push_back(c.stored);
        EXPECT_EQ(WeakConstraints(), expected) << c.text;
    }
}

TEST_F(StatementBuildersTest, TheFirstWeakConstraintFixesTheFormat) {
    EXPECT_EQ(Parse(":~ sb_f1. [2:]\n:~ sb_f2. [:3]\n:~ sb_f3. [4:]\n"),
              "t.lp: line 2: Weak constraint has different weight-format than others.\n");
    EXPECT_EQ(WeakConstraints(), (std::vector<std::string>{"sb_f1 [2000:1]", "sb_f3 [4000:1]"}));
    EXPECT_TRUE(IsWConstraintsGround);
}

TEST_F(StatementBuildersTest, RangeFacts) {
    EXPECT_EQ(Parse("sb_r(3..1).\nsb_r(1..3).\n-sb_n(1 . . 2).\nsb_r(a..3).\n"),
              "t.lp: line 4: integer range boundaries must be numeric constants.\n");
    EXPECT_EQ(Facts(), (std::vector<std::string>{"sb_r(1)", "sb_r(2)", "sb_r(3)", "-sb_n(1)", "-sb_n(2)"}));
    auto [negated, found] = ATOM::Predicates.find("-sb_n");
    ASSERT_TRUE(found);
    EXPECT_EQ(NegativeAtoms, std::set<unsigned>{negated});
}

// The run exits with code 1. The death test checks the message written before exiting.
TEST_F(StatementBuildersTest, TrueNegationWithAnotherArityEndsTheRun) {
    EXPECT_EXIT(ParseOnly("-sb_x(a). -sb_x(a, b)."), ::testing::ExitedWithCode(1),
                "-sb_x, first used with arity 1, now seen with arity 2.");
}

TEST_F(StatementBuildersTest, StrictRulesGoToTheDefaultObject) {
    EXPECT_EQ(Parse("sb_o { sb_st(a) ! sb_in(b). }\nsb_st2(X) !\n"), "t.lp: line 2: Rule is not safe.\n");
    EXPECT_TRUE(StrictRulesExist);
    EXPECT_EQ(Facts(), std::vector<std::string>{"sb_st(a)"});
    ASSERT_EQ(ObjectIDs.size(), 2u);
    EXPECT_EQ(Facts(*ObjectIDs[1].facts), std::vector<std::string>{"sb_in(b)"});
    EXPECT_EQ(CurrentOID, 0u);
}

}  // namespace
}  // namespace language_test
