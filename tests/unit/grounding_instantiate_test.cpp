// The grounder through program text: what "-instantiate" prints after
// grounding, and what grounding leaves in the ground containers.
#include <string>

#include "grounding_fixture.h"

namespace grounding_test {

struct InstantiateCase {
    char const* name;
    char const* program;
    char const* expected;  // the instantiation after the banner
};

class InstantiateTable : public GroundingTest, public ::testing::WithParamInterface<InstantiateCase> {};

TEST_P(InstantiateTable, PrintsTheResidualProgram) {
    InstantiateCase const& c = GetParam();
    EXPECT_TRUE(GroundProgram(c.program));
    EXPECT_FALSE(error);
    EXPECT_EQ(Instantiation(), c.expected);
}

// Each case uses predicate names of its own (see the fixture).
INSTANTIATE_TEST_SUITE_P(
    Programs, InstantiateTable,
    ::testing::Values(
        InstantiateCase{"RecursionDerivesFacts",
                        "e1(1,2). e1(2,3). e1(3,4).\n"
                        "tc1(X,Y) :- e1(X,Y).\n"
                        "tc1(X,Z) :- tc1(X,Y), e1(Y,Z).\n",
                        "% Facts derived to be true in every answer set:\n"
                        "tc1(1,2).\ntc1(1,3).\ntc1(1,4).\ntc1(2,3).\ntc1(2,4).\ntc1(3,4).\n"
                        "\n\n\n"},
        InstantiateCase{"DisjunctionAndNegationStayUndecided",
                        "c2.\n"
                        "a2 v b2 :- c2.\n"
                        "d2 :- not a2.\n"
                        ":- d2, b2.\n",
                        "% Residual ground instantiation of the program:\n"
                        "a2 v b2.\n"
                        "d2 :- not a2.\n"
                        ":- d2, b2.\n"
                        "\n"},
        // d3 is undefined when the disjunctive rule is written and true at
        // the end: the rule goes, d3 leaves the body of c3, and e3, head of
        // no remaining rule, is no longer undefined.
        InstantiateCase{"SimplificationAgainstLaterTruth",
                        "g3.\n"
                        "d3 v e3 :- g3.\n"
                        "d3 :- g3.\n"
                        "c3 :- d3, not e3.\n",
                        "% Facts derived to be true in every answer set:\n"
                        "d3.\n"
                        "% Residual ground instantiation of the program:\n"
                        "c3 :- not e3.\n"
                        "\n\n"},
        InstantiateCase{"BuiltinsComputeAndTest",
                        "n6(3). n6(4).\n"
                        "s6(X,Y) :- n6(X), +(X,X,Y).\n"
                        "p6(X) :- n6(X), X < 4.\n",
                        "% Facts derived to be true in every answer set:\n"
                        "s6(3,6).\ns6(4,8).\np6(3).\n"
                        "\n\n\n"},
        InstantiateCase{"UndecidedAggregateStaysInTheBody",
                        "q8(1). q8(2).\n"
                        "r8(X) v s8(X) :- q8(X).\n"
                        "t8 :- #count{X : r8(X)} >= 1.\n",
                        "% Residual ground instantiation of the program:\n"
                        "r8(1) v s8(1).\n"
                        "r8(2) v s8(2).\n"
                        "t8 :- 1 <= #count{<1,r8(1)>,<2,r8(2)>} <= 2147483647.\n"
                        "\n\n"},
        // Y reaches neither the head nor an undecided literal, so each X
        // gives one ground rule however many y12 atoms match.
        InstantiateCase{"OneInstancePerOutputBinding",
                        "x12(1). x12(2). y12(1). y12(2). y12(3).\n"
                        "z12 v w12.\n"
                        "h12(X) :- x12(X), y12(Y), z12.\n",
                        "% Residual ground instantiation of the program:\n"
                        "z12 v w12.\n"
                        "h12(1) :- z12.\n"
                        "h12(2) :- z12.\n"
                        "\n\n"}),
    [](::testing::TestParamInfo<InstantiateCase> const& info) { return std::string(info.param.name); });

TEST_F(GroundingTest, WeakConstraintsAreStoredOrCountedAsViolated) {
    EXPECT_TRUE(GroundProgram("w4(0). w4(2).\n"
                              "x4 v y4.\n"
                              ":~ w4(X). [X:1]\n"
                              ":~ x4. [3:2]\n"));
    // Weight 0 is not stored; weight 2 with a true body is violated in
    // every answer set; the undecided one stays.
    ASSERT_EQ(ViolatedWConstraints.size(), 1u);
    EXPECT_EQ(ViolatedWConstraints[0].weight.intValue(), 2000);
    EXPECT_EQ(ViolatedWConstraints[0].level.intValue(), 1);
    EXPECT_EQ(MaxWeakConstraintLevel, 2u);
    EXPECT_EQ(Instantiation(),
              "% Residual ground instantiation of the program:\n"
              "x4 v y4.\n"
              "\n"
              ":~ x4. [3:2]\n");
}

TEST_F(GroundingTest, AlwaysViolatedConstraintEndsGroundingWithItsBlock) {
    ParseProgram("f5(1).\n"
                 "g5 v h5.\n"
                 ":- f5(X).\n");
    ::testing::internal::CaptureStdout();
    bool result = GroundParsed();
    std::string printed = ::testing::internal::GetCapturedStdout();
    EXPECT_FALSE(result);
    EXPECT_FALSE(error);
    EXPECT_EQ(printed,
              "% The following constraint will always be violated\n"
              "% :- f5(_0).\n"
              "% so this program does not have any answer set.\n"
              ":- not a_Constant_Never_Occurring_In_Regular_Programs.\n");
    EXPECT_TRUE(GroundIDB.empty());
    EXPECT_TRUE(GroundConstraints.empty());
}

TEST_F(GroundingTest, ConstraintOnAlternativesOfOneDisjunctiveRuleIsSkipped) {
    EXPECT_TRUE(GroundProgram("c9(1). c9(2).\n"
                              "a9(X) v b9(X) :- c9(X).\n"
                              ":- a9(X), b9(X).\n"));
    EXPECT_TRUE(GroundConstraints.empty());
    EXPECT_TRUE(GroundProgram("k9(1,2).\n"
                              "m9(X) v n9(Y) :- k9(X,Y).\n"
                              ":- m9(X), n9(X).\n"));
    EXPECT_TRUE(GroundConstraints.empty());  // no instance: m9(1) and n9(2) share no argument
    EXPECT_TRUE(GroundProgram("k9b(1,1).\n"
                              "m9b(X) v n9b(Y) :- k9b(X,Y).\n"
                              ":- m9b(X), n9b(X).\n"));
    EXPECT_EQ(GroundConstraints.size(), 1u);
}

TEST_F(GroundingTest, AggregateRecursiveWithItsHeadIsRefused) {
    ParseProgram("q10(1).\n"
                 "p10 :- #count{X : p10b(X)} > 0.\n"
                 "p10b(X) :- q10(X), p10.\n");
    ::testing::internal::CaptureStderr();
    bool result = GroundParsed();
    std::string messages = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(result);
    EXPECT_TRUE(error);
    EXPECT_EQ(messages,
              "Error on rule p10 :- 1 <= #count{_0 : p10b(_0)} <= 2147483647. : the predicates appearing in the "
              "aggregate atom cannot be recursive with the head of the rule.\n");
}

// Sums and products beyond the integer range have no value: nothing is
// derived, and nothing wraps (the suite also runs under UBSan).
TEST_F(GroundingTest, ArithmeticBeyondTheIntegerRangeDoesNotMatch) {
    MaxInteger = 2147483647;
    EXPECT_TRUE(GroundProgram("big7(999999999). one7(1).\n"
                              "o7(Z) :- big7(X), +(X,X,Y), +(X,Y,Z).\n"
                              "m7(Z) :- big7(X), big7(Y), *(X,Y,Z).\n"
                              "s7(Y) :- one7(X), big7(Z), +(X,Y,Z).\n"));
    EXPECT_EQ(Instantiation(), "% Facts derived to be true in every answer set:\ns7(999999998).\n\n\n\n");
}

// One semi-naive iteration per node of the chain: nothing may grow with
// the depth of the derivation but the tables.
TEST_F(GroundingTest, LongChainsAreGroundedWithoutDeepRecursion) {
    std::string program = "reach13(1).\nreach13(Y) :- reach13(X), link13(X,Y).\n";
    int const n = 20000;
    MaxInteger = n;
    for (int i = 1; i < n; ++i) program += "link13(" + std::to_string(i) + "," + std::to_string(i + 1) + ").\n";
    EXPECT_TRUE(GroundProgram(program));
    auto [predicate, found] = ATOM::Predicates.find("reach13");
    ASSERT_TRUE(found);
    EXPECT_EQ(I.positive[predicate].size(), static_cast<std::size_t>(n));
}

// Argument tables follow the arity: a predicate with more arguments than
// a statement may have variables is indexed and estimated on all of them.
TEST_F(GroundingTest, PredicatesWithMoreThanSixtyArgumentsAreGrounded) {
    MaxInteger = 100;
    std::string args;
    for (int i = 1; i < 70; ++i) args += std::to_string(i) + ",";
    std::string program = "wide11(0," + args + "70). wide11(5," + args + "71).\n";
    program += "r11(X,Y) :- wide11(X," + args + "Y).\n";
    EXPECT_TRUE(GroundProgram(program));
    EXPECT_EQ(Instantiation(), "% Facts derived to be true in every answer set:\nr11(0,70).\nr11(5,71).\n\n\n\n");
}

TEST_F(GroundingTest, ComparisonOnUnboundVariablesIsRefusedWithoutReordering) {
    OptionGroundingReorder = 0;
    ParseProgram("q14(1). r14(2).\n"
                 "t14 :- X < Y, q14(X), r14(Y).\n");
    EXPECT_EXIT(GroundParsed(),
                ::testing::ExitedWithCode(1),
                "Simple built-in predicate used on unbound parameters.\n"
                "Could not compensate due to -OGo0 - giving up.\n");
}

TEST_F(GroundingTest, ComparisonOnUnboundVariablesIsMovedWithReordering) {
    OptionGroundingReorder = 1;
    EXPECT_TRUE(GroundProgram("q15(1). r15(2).\n"
                              "t15 :- X < Y, q15(X), r15(Y).\n"));
    EXPECT_EQ(Instantiation(), "% Facts derived to be true in every answer set:\nt15.\n\n\n\n");
}

TEST_F(GroundingTest, VariableLevelBelowOneEndsTheRun) {
    ParseProgram("l16(0).\n:~ l16(L). [1:L]\n");
    EXPECT_EXIT(GroundParsed(), ::testing::ExitedWithCode(1),
                "Level must be a positive integer in :~ l16\\(_0\\)\\. \\[1:_0\\]\n");
}

}  // namespace grounding_test
