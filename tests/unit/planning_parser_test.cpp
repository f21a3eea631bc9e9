// Reading ".plan" files: the records the statements leave in the tables,
// the macros of the two languages, tokens, and error recovery.
#include <gtest/gtest.h>

#include "planning_fixture.h"

namespace {

using planning_test::PlanningTest;
using Texts = std::vector<std::string>;

// With the fixture's language settings, each macro becomes a plain causal rule. The if part of
// nonexecutable joins the after part ahead of the action, giving "after f,a", while forbidden
// keeps its if and after parts apart.
TEST_F(PlanningTest, MacrosOfLanguageK) {
    EXPECT_EQ(ReadPlan("fluents: f. g.\nactions: a.\n"
                       "always: inertial f, -g. default -f. nonexecutable a if f. forbidden f after a.\n"),
              "");
    // Each inertial literal carries only its own added literals.
    EXPECT_EQ(Statements(), (Texts{"caused f if not -f after f.", "caused -g if not g after -g.",
                                   "caused -f if not f.", "caused false after f,a.",
                                   "caused false if f after a."}));
    EXPECT_EQ(parser_errors, 0);
}

// In language C, a fluent's "requires" part becomes a total rule marked initial, and each action
// declaration adds a non-initial "executable" rule. Inertial and default take C's forms, "if f
// after f" and "if f", without the K negation.
TEST_F(PlanningTest, MacrosAndDeclarationsOfLanguageC) {
    OptionFrontend = 6;
    FPlan = 0;
    EXPECT_EQ(ReadPlan("fluents: f requires d.\nactions: a.\nalways: inertial f. default f. caused f if g.\n"), "");
    EXPECT_EQ(Statements(), (Texts{"total f if d.", "executable a.", "caused f if f after f.", "caused f if f.",
                                   "caused f if g."}));
    // Only the total rule made from the requirement is initial; the executable rule and the action
    // declaration itself are not.
    EXPECT_TRUE(krules[0].initial);
    EXPECT_FALSE(krules[1].initial);
    EXPECT_FALSE(declarations[1].initial);  // a C action declaration
}

// An arithmetic built-in stores its operands first and its result last, so X = Y * Z becomes
// *(Y,Z,X). The operator <> is stored as "!=", 007 loses its leading zeros, and ~ sets the atom's
// negative flag.
TEST_F(PlanningTest, BuiltinsAndTerms) {
    EXPECT_EQ(ReadPlan("fluents: f(X).\nalways: caused f(X) if X = Y * Z, X <> 007, #succ(Y,_), ~g.\n"), "");
    ASSERT_EQ(krules.size(), 1u);
    KLITERALS const& ifs = *krules[0].ifPart;
    ASSERT_EQ(ifs.size(), 4u);
    EXPECT_EQ(ifs[0].atom.name, "*");
    EXPECT_EQ(*ifs[0].atom.params, (KPARAMLIST{"Y", "Z", "X"}));
    EXPECT_EQ(ifs[1].atom.name, "!=");
    EXPECT_EQ(*ifs[1].atom.params, (KPARAMLIST{"X", "7"}));
    EXPECT_EQ(*ifs[2].atom.params, (KPARAMLIST{"Y", "_"}));
    EXPECT_TRUE(ifs[3].atom.negative);
    EXPECT_EQ(parser_errors, 0);
    // "a-b" is three tokens, so it is no literal.
    EXPECT_EQ(ReadPlan("always: caused f(X) if a-b.\n"), "t.plan: line 1: syntax error.\n");
}

// The error for "time" in a fluent's requirement does not drop the declaration, so three
// declarations remain.
TEST_F(PlanningTest, CostsTextAndTime) {
    std::string err = ReadPlan("actions: a(X) costs C where c(X,C).\n b costs time:2 where d(time).\n"
                               "fluents: f requires g(time).\n");
    EXPECT_EQ(err, "t.plan: line 3: Keyword 'time' not allowed here.\n");
    ASSERT_EQ(declarations.size(), 3u);
    // A cost without a level gets level 1.
    EXPECT_EQ(*declarations[0].costs, "C:1");
    // "time" in a cost becomes the fresh variable T$1, in the cost and in the where part alike.
    EXPECT_EQ(*declarations[1].costs, "T$1:2");
    EXPECT_EQ((*declarations[1].afterPart)[0].atom.params->front(), "T$1");
    EXPECT_TRUE(costLevelsUsed);
    // The printed level depends on costLevelsUsed: "C:1" while it is set, plain "C" once it is
    // cleared.
    std::ostringstream printed;
    printed << declarations[0];
    EXPECT_EQ(printed.str(), "actions: a(X) costs C:1 where c(X,C).");
    costLevelsUsed = false;
    printed.str("");
    printed << declarations[0];
    EXPECT_EQ(printed.str(), "actions: a(X) costs C where c(X,C).");
    // The action table records a with arity 2, while maxActionArity keeps the written arity 1.
    EXPECT_EQ(actions.arities[actions.find("a").first], 2u);
    EXPECT_EQ(maxActionArity, 1u);
}

// A goal's "(n)" sets maxPlanLengthParsed. A later goal replaces the stored one with a warning
// that prints the new goal before the old one, and it resets maxPlanLengthParsed to -1, even when
// the new goal names its own length.
TEST_F(PlanningTest, GoalLengthAndReplacement) {
    EXPECT_EQ(ReadPlan("fluents: f. g.\ngoal: f ? (3)\n"), "");
    EXPECT_EQ(maxPlanLengthParsed, 3);
    EXPECT_EQ(ReadPlan("goal: not g, f ?\n"), "Warning: goal: not g,f? (0) replaces goal:f? (3)\n");
    EXPECT_EQ(maxPlanLengthParsed, -1);
    ASSERT_TRUE(Goal);
    EXPECT_EQ(Goal->size(), 2u);
    maxPlanLength = 5;  // "-planlength=" wins over the goal's length
    // With maxPlanLength set, both goals in the warning print that length rather than their own.
    EXPECT_EQ(ReadPlan("goal: g ? (3)\n"), "Warning: goal: g? (5) replaces goal: not g,f? (5)\n");
    EXPECT_EQ(maxPlanLengthParsed, -1);
    EXPECT_EQ(parser_errors, 0);
}

TEST_F(PlanningTest, SyntaxErrorSkipsAndCountsTheRest) {
    // A disjunctive head is a syntax error in "always", so the error is reported once and recovery
    // skips to the end of the input.
    std::string err = ReadPlan("fluents: f.\nalways: f | g.\n caused f.\n");
    EXPECT_EQ(err, "t.plan: line 2: syntax error.\n");
    // The error itself, then "|", "g", ".", "caused", "f", "." are skipped.
    EXPECT_EQ(parser_errors, 7);
    // None of the skipped text leaves a rule behind.
    for (KRULE const& rule : krules) EXPECT_FALSE(rule.head && rule.head->name == "g");
}

TEST_F(PlanningTest, LexicalErrors) {
    std::string err = ReadPlan("fluents: f.\ninitially: f(1234567890).\n \"\" \r x\n");
    EXPECT_EQ(err,
              "t.plan: line 2: numeric constant 1234567890 is too long.\n"
              "t.plan: line 2: syntax error.\n"
              "t.plan: line 3: syntax error (\").\n"
              "t.plan: line 3: syntax error (\").\n"
              "t.plan: line 3: syntax error (\r).\n");
}

TEST_F(PlanningTest, KeywordsAreWholeWords) {
    // Words that merely begin with a keyword are names, so all five declarations are kept, while
    // "False" is read as false.
    EXPECT_EQ(ReadPlan("fluents: nota. iff. caused_x. goals. Time.\nalways: caused False if nota.\n"), "");
    EXPECT_EQ(fluents.size(), 5u);
    EXPECT_EQ(Statements(), (Texts{"caused false if nota."}));
}

TEST_F(PlanningTest, ChecksOfStatements) {
    std::string err = ReadPlan(
        "actions: a. b(x,y).\nfluents: a.\n"
        "always: caused f. -a. executable a after a. nonexecutable not a. total b(1).\n");
    // One message per fault. A declaration or statement that fails a check is still stored.
    EXPECT_EQ(err,
              "t.plan: line 1: Only variables allowed in action/fluent declaration.\n"
              "t.plan: line 1: Only variables allowed in action/fluent declaration.\n"
              "t.plan: line 2: Action/Fluent name already in use.\n"
              "t.plan: line 3: Only fluents can be caused.\n"
              "t.plan: line 3: No after part allowed in executable statements.\n"
              "t.plan: line 3: Negation as failure not allowed for A in rule: nonexecutable A if B.\n"
              "t.plan: line 3: Only fluents allowed for A in rule: total A if B.\n");
    // The name clash leaves a in both tables.
    EXPECT_TRUE(fluents.find("a").second);
    EXPECT_TRUE(actions.find("a").second);
    EXPECT_EQ(krules.size(), 5u);
    EXPECT_FALSE(krules[2].afterPart);  // the after part of executable is dropped
}

}  // namespace
