// The heuristic comparison of lookahead results and their combination with
// the complement's results.
#include <gtest/gtest.h>

#include "generator/heuristic_counters.h"

namespace {

std::vector<unsigned> const defaultSequence{0, 2, 4, 15, 37, 7, 8, 9, 10, 11};
std::vector<unsigned> const noCombination;

HeuristicCounters withCosts(int lookahead, int satisfiedWeak) {
    HeuristicCounters c(1);
    c.lookaheadCost[0] = lookahead;
    c.satisfiedWeakCost[0] = satisfiedWeak;
    return c;
}

TEST(HeuristicComparison, CountersFormByIndex) {
    GreaterEqualHeuristic h(&defaultSequence, &noCombination);
    HeuristicCounters a, b;
    a.mbtEliminated = 3;
    a.mbtIntroduced = 1;
    b.mbtEliminated = 1;
    EXPECT_EQ(h.compareByIndex(0, a, b), 1);     // net eliminations 2 against 1
    EXPECT_EQ(h.compareByIndex(1000, a, b), -1); // reversed
    EXPECT_EQ(h.compareByIndex(9, a, b), 2);
    b.mbtEliminated = 0;
    EXPECT_EQ(h.compareByIndex(1, a, b), 0);  // exactly one without eliminations
    EXPECT_EQ(h.compareByIndex(13, a, b), 1);

    // Index 14 counts introductions against eliminations, the weighted ones
    // with the opposite sign.
    HeuristicCounters c, d;
    c.mbtIntroduced = 2;
    c.mbtEliminated2 = 1;
    EXPECT_EQ(h.compareByIndex(14, c, d), 2 - 2);
    EXPECT_EQ(h.compareByIndex(29, c, d), -2 - 24);

    // Index 37: supported non-HCF heads per non-HCF atom made true.
    HeuristicCounters e, f;
    e.supportedNonHcfHeads = f.supportedNonHcfHeads = 3;
    f.nonHcfAtomsTrue = 1;
    EXPECT_EQ(h.compareByIndex(37, e, f), 1500);

    // Index 12 never answers 0.
    EXPECT_EQ(h.compareByIndex(12, HeuristicCounters(), HeuristicCounters()), 1);
}

TEST(HeuristicComparison, CostIndices) {
    GreaterEqualHeuristic h(&defaultSequence, &noCombination);
    HeuristicCounters cheap = withCosts(1000, 0), dear = withCosts(2000, 3000);
    EXPECT_EQ(h.compareByIndex(7, cheap, dear), 1);     // lower lookahead cost is better
    EXPECT_EQ(h.compareByIndex(1007, cheap, dear), -1);  // reversed: the higher is preferred
    EXPECT_EQ(h.compareByIndex(2007, cheap, dear), 1);   // reversed twice
    EXPECT_EQ(h.compareByIndex(8, dear, cheap), 1);      // more satisfied weight is better
    EXPECT_EQ(h.compareByIndex(7, cheap, HeuristicCounters()), 0);  // absent cost: no difference
    // Costs compare as unsigned: all bits set is the largest.
    EXPECT_EQ(h.compareByIndex(7, withCosts(-1, 0), cheap), -1);
}

TEST(HeuristicComparison, SequenceTakesTheFirstDifference) {
    std::vector<unsigned> const sequence{0, 15};
    GreaterEqualHeuristic h(&sequence, &noCombination);
    HeuristicCounters a, b;
    a.satisfiedCritical = 5;
    EXPECT_GT(h.compare(a, b), 0);
    b.mbtEliminated = 1;
    EXPECT_LT(h.compare(a, b), 0);
    EXPECT_EQ(h.compare(a, a), 0);
}

TEST(HeuristicCombination, ValueCombinations) {
    GreaterEqualHeuristic h(&defaultSequence, &noCombination);
    struct Case {
        unsigned type;
        int a, b, expected;
    };
    for (Case c : {Case{0, 2, 3, 5}, Case{1, 2, 3, 6}, Case{2, 2, 3, 6149}, Case{2, -2, 1, -1}, Case{2, 3, -1, 3074},
                   Case{3, 2, 3, 12}, Case{4, 2, 3, 7}, Case{5, 2, 3, 2}, Case{6, 2, 3, 3}, Case{7, 2, 3, 12},
                   Case{8, 2, 3, 17}, Case{9, 2, 3, 0}})
        EXPECT_EQ(h.CombineHeuristics(c.type, c.a, c.b), c.expected) << "type " << c.type;
}

TEST(HeuristicCombination, RecordCombinationsAndTheItemForm) {
    GreaterEqualHeuristic h(&defaultSequence, &noCombination);
    HeuristicItem A;
    A.counters.mbtEliminated = 2;
    A.complement.mbtEliminated = 1;
    A.complement.satisfiedClauses = 4;
    A.hasComplement = true;
    EXPECT_EQ(h.CombineHeuristics(0, A).mbtEliminated, 3);
    EXPECT_EQ(h.CombineHeuristics(0, A).satisfiedClauses, 4);
    EXPECT_EQ(h.CombineHeuristics(5, A).mbtEliminated, 1);  // the worse record: the complement
    EXPECT_EQ(h.CombineHeuristics(6, A).mbtEliminated, 2);  // the better one
    EXPECT_EQ(h.CombineHeuristics(7, A).mbtEliminated, 1 + 2 * 3);

    HeuristicItem B;
    B.counters.mbtEliminated = 1;
    B.hasComplement = true;
    EXPECT_EQ(h.compareByIndex(0, 0, A, B), 3 - 1);
    EXPECT_EQ(h.compareByIndex(6, 0, A, B), 4);  // on the combined records
    EXPECT_EQ(h.compareByIndex(1006, 0, A, B), -4);
    // Index 14 in the item form weighs the net eliminations with a plus.
    EXPECT_EQ(h.compareByIndex(14, 1, A, B), 2 * 1 - 1 * 0);
}

TEST(HeuristicComparisonDeathTest, InvalidIndexEndsTheRun) {
    GreaterEqualHeuristic h(&defaultSequence, &noCombination);
    for (unsigned index : {17u, 32u, 999u})
        EXPECT_EXIT(h.compareByIndex(index, HeuristicCounters(), HeuristicCounters()), testing::ExitedWithCode(1),
                    "^" + std::to_string(index) + ": Invalid heuristic comparison index\\.\n$");
}

}  // namespace
