// The heuristic comparison of lookahead results and their combination with
// the complement's results.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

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

    // Cost levels combine entry by entry like the counts, whether a level is
    // set in both records, in one, or in neither.
    HeuristicItem W;
    W.counters = HeuristicCounters(3);
    W.complement = HeuristicCounters(3);
    W.counters.lookaheadCost[0] = 5;
    W.complement.lookaheadCost[0] = 7;
    W.complement.lookaheadCost[1] = 2;
    W.counters.satisfiedWeakCost[2] = 3;
    W.hasComplement = true;
    HeuristicCounters const sum = h.CombineHeuristics(0, W);
    EXPECT_EQ(sum.lookaheadCost[0], 12);
    EXPECT_EQ(sum.lookaheadCost[1], 2);
    EXPECT_EQ(sum.lookaheadCost[2], 0);
    EXPECT_EQ(sum.satisfiedWeakCost[2], 3);
    HeuristicCounters const twice = W.complement * 2;
    EXPECT_EQ(twice.lookaheadCost[0], 14);
    EXPECT_EQ(twice.lookaheadCost[1], 4);
    EXPECT_EQ(h.CombineHeuristics(3, W).lookaheadCost[0], 6 * 8);

    HeuristicItem B;
    B.counters.mbtEliminated = 1;
    B.hasComplement = true;
    EXPECT_EQ(h.compareByIndex(0, 0, A, B), 3 - 1);
    EXPECT_EQ(h.compareByIndex(6, 0, A, B), 4);  // on the combined records
    EXPECT_EQ(h.compareByIndex(1006, 0, A, B), -4);
    // Index 14 in the item form weighs the net eliminations with a plus.
    EXPECT_EQ(h.compareByIndex(14, 1, A, B), 2 * 1 - 1 * 0);
}

// The cost indices of the item form combine only the one cost they read:
// the answer must be that of comparing the whole combined records, for
// costs of several levels set in one record, both or neither.
TEST(HeuristicCombination, CostIndicesCompareTheCombinedRecords) {
    GreaterEqualHeuristic h(&defaultSequence, &noCombination);
    std::mt19937 random(5);
    auto costs = [&](HeuristicCounters& c) {
        for (unsigned k = 0; k < 3; ++k)
            if (random() % 2) c.lookaheadCost[k] = static_cast<int>(random() % 4);
        for (unsigned k = 0; k < 3; ++k)
            if (random() % 2) c.satisfiedWeakCost[k] = static_cast<int>(random() % 4);
    };
    for (int round = 0; round < 400; ++round) {
        HeuristicItem A, B;
        for (HeuristicItem* X : {&A, &B}) {
            X->counters = HeuristicCounters(3);
            X->complement = HeuristicCounters(3);
            costs(X->counters);
            costs(X->complement);
            X->hasComplement = random() % 3 != 0;
        }
        for (unsigned type = 0; type <= 4; ++type)
            for (unsigned index : {7u, 8u, 1007u})
                ASSERT_EQ(h.compareByIndex(index, type, A, B),
                          h.compareByIndex(index, h.CombineHeuristics(type, A), h.CombineHeuristics(type, B)))
                    << "round " << round << " type " << type << " index " << index;
    }
}

// Keyed comparison of candidates: for every index (plain, reversed, reversed
// twice) and every combination type, with and without complements and
// costs, the keys give the answer the item form gives, whether the newcomer
// has no keys yet or all of them; and a sequence that mixes keyed positions
// with positions read from both items at once answers the same as well.
TEST(HeuristicComparison, KeyedItemsCompareAsTheItemForm) {
    std::mt19937 random(17);
    // Small counts tie often; a few large ones wrap around.
    auto count = [&] {
        switch (random() % 8) {
        case 0: return static_cast<int>(random());
        case 1: return -static_cast<int>(random() % 5);
        default: return static_cast<int>(random() % 3);
        }
    };
    auto item = [&](bool costs) {
        HeuristicItem X;
        X.atom = GATOM(random() % 8);
        X.counters = costs ? withCosts(count(), count()) : HeuristicCounters();
        for (int* c : {&X.counters.mbtEliminated, &X.counters.mbtEliminated2, &X.counters.mbtEliminated3,
                       &X.counters.mbtIntroduced, &X.counters.mbtIntroduced2, &X.counters.mbtIntroduced3,
                       &X.counters.satisfiedClauses, &X.counters.satisfiedCritical, &X.counters.closedRules,
                       &X.counters.derivedAtoms, &X.counters.supportedNonHcfHeads, &X.counters.nonHcfAtomsTrue})
            *c = count();
        X.hasComplement = random() % 4 != 0;
        if (X.hasComplement) {
            X.complement = X.counters * (count() % 3);
            X.complement.nonHcfAtomsTrue = count();
        }
        return X;
    };
    std::vector<unsigned> indices{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 21, 29, 30, 31, 33, 34, 37};
    for (unsigned i = 0, n = static_cast<unsigned>(indices.size()); i < n; ++i) {
        indices.push_back(indices[i] + 1000);
        indices.push_back(indices[i] + 2000);
    }
    auto check = [&](std::vector<unsigned> const& sequence, std::vector<unsigned> const& combination) {
        GreaterEqualHeuristic h(&sequence, &combination);
        for (int round = 0; round < 40; ++round) {
            bool costs = round % 5 == 0;
            HeuristicItem A = item(costs && round % 2 == 0), B = item(costs);
            if (round % 3 == 0) B.counters = A.counters;  // ties down the sequence
            int expected = h.compare(A, B);
            HeuristicItem lazy = A, keyedB = B;
            h.setKeys(keyedB);
            ASSERT_EQ(h.compareKeyed(lazy, keyedB), expected);
            HeuristicItem keyedA = A;
            h.setKeys(keyedA);
            ASSERT_EQ(h.compareKeyed(keyedA, keyedB), expected);
        }
    };
    for (unsigned index : indices)
        for (unsigned type = 0; type <= 9; ++type) {
            SCOPED_TRACE("index " + std::to_string(index) + " type " + std::to_string(type));
            check({index}, {type});
        }
    for (unsigned type : {0u, 2u, 5u, 7u}) {
        SCOPED_TRACE("mixed sequence, type " + std::to_string(type));
        check({0, 1, 2, 12, 15, 1037, 7, 8, 9, 10, 11}, std::vector<unsigned>(11, type));
        check(defaultSequence, std::vector<unsigned>(defaultSequence.size(), type));
    }
}

TEST(HeuristicComparisonDeathTest, InvalidIndexEndsTheRun) {
    GreaterEqualHeuristic h(&defaultSequence, &noCombination);
    for (unsigned index : {17u, 32u, 999u})
        EXPECT_EXIT(h.compareByIndex(index, HeuristicCounters(), HeuristicCounters()), testing::ExitedWithCode(1),
                    "^" + std::to_string(index) + ": Invalid heuristic comparison index\\.\n$");
}

}  // namespace
