#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/cost.h"
#include "core/program.h"
#include "core/timer.h"
#include "core/undo_stack.h"

namespace {

std::string printed(TIMER const& t) {
    std::ostringstream out;
    out << t;
    return out.str();
}

}  // namespace

TEST(Cost, CopiesAndComparesFromTheHighestLevelDown) {
    COST none;
    COST copy(none);
    EXPECT_EQ(copy.count(), 0u);
    EXPECT_EQ(compareCost(none, copy), 0);

    COST a(3);
    COST b(3);
    a[0] = 9000;  // level 1
    b[2] = 1000;  // level 3 decides
    EXPECT_LT(compareCost(a, b), 0);
    EXPECT_GT(compareCost(b, a), 0);

    COST unbounded(3);
    unbounded[2] = -1;  // all bits set: no bound, above every cost
    b[2] = 2000000000;
    EXPECT_GT(compareCost(unbounded, b), 0);

    COST deep(b);
    b[2] = 0;
    EXPECT_EQ(deep[2], 2000000000);
}

// Level numbers may be huge and far apart: only the levels set are held,
// and comparison still sees every level, including runs of the fill value.
TEST(Cost, StoredLevelsSurviveCopiesAndMovesAcrossTheInlineLimit) {
    // Costs of 0 to 6 stored levels (inline up to two, then on the heap),
    // copied, moved and assigned onto costs of every other size.
    auto make = [](unsigned stored) {
        COST c(10);
        for (unsigned k = stored; k-- > 0;) c[2 * k] = static_cast<int>(100 + k);  // inserted from the front
        return c;
    };
    auto check = [](COST const& c, unsigned stored) {
        ASSERT_EQ(c.stored().size(), stored);
        for (unsigned k = 0; k < 10; ++k) EXPECT_EQ(c[k], k % 2 == 0 && k / 2 < stored ? static_cast<int>(100 + k / 2) : 0);
    };
    for (unsigned a = 0; a <= 6; ++a) {
        COST original = make(a);
        check(original, a);
        COST copy(original);
        COST moved(std::move(copy));
        check(moved, a);
        check(original, a);
        for (unsigned b = 0; b <= 6; ++b) {
            COST target = make(b);
            target = original;
            check(target, a);
            COST other = make(b);
            other = std::move(target);
            check(other, a);
            other[9] = 7;  // and it still grows
            EXPECT_EQ(other[9], 7);
            EXPECT_EQ(other.stored().size(), a + 1);
        }
    }
}

TEST(Cost, HugeSparseLevelsCompareLikeDenseOnes) {
    COST high(999999999);
    high[999999998] = 1;
    COST low(999999999);
    low[0] = 5;
    EXPECT_LE(high.stored().size(), 1u);
    EXPECT_GT(compareCost(high, low), 0);
    EXPECT_LT(compareCost(low, high), 0);

    COST bound(999999999, -1);  // no bound anywhere
    EXPECT_EQ(bound[123456], -1);
    EXPECT_GT(compareCost(bound, high), 0);
    bound[999999998] = 1;  // level at the top equal: the level just below decides
    EXPECT_GT(compareCost(bound, high), 0);
    bound.assign(0);
    EXPECT_LT(compareCost(bound, low), 0);

    COST grown(2);
    grown[1] = 7;
    grown.resize(999999999, -1);  // old levels keep 0, new ones hold "no bound"
    EXPECT_EQ(grown[0], 0);
    EXPECT_EQ(grown[1], 7);
    EXPECT_EQ(grown[500000000], -1);
    grown.resize(1, 0);
    EXPECT_EQ(grown.count(), 1u);
    EXPECT_EQ(grown[0], 0);
}

// The levels a comparison visits are enough: on random costs (differing
// counts and fills, some levels stored) the walk agrees with a comparison of
// every level, and it visits a level of its own when asked.
TEST(Cost, ChangePointWalkAgreesWithComparingEveryLevel) {
    std::uint32_t state = 12345;
    auto draw = [&state](unsigned n) {
        state = state * 1103515245u + 12345u;
        return (state >> 16) % n;
    };
    // Few levels are visited one by one, many by their change points: the
    // costs take both.
    auto randomCost = [&] {
        unsigned levels = draw(2) == 0 ? draw(6) : 60 + draw(80);
        COST c(levels, draw(3) == 0 ? -1 : static_cast<int>(draw(3)));
        for (unsigned i = draw(3); i > 0; --i)
            if (c.count() > 0) c[draw(c.count())] = static_cast<int>(draw(3));
        return c;
    };
    auto dense = [](COST const& a, COST const& b) {
        for (long k = std::max<long>(a.count(), b.count()) - 1; k >= 0; --k) {
            unsigned x = k < a.count() ? static_cast<unsigned>(a[k]) : 0u;
            unsigned y = k < b.count() ? static_cast<unsigned>(b[k]) : 0u;
            if (x != y) return x < y ? -1 : 1;
        }
        return 0;
    };
    for (int round = 0; round < 2000; ++round) {
        COST a = randomCost();
        COST b = randomCost();
        ASSERT_EQ(compareCost(a, b), dense(a, b)) << "round " << round;
        long extra = static_cast<long>(draw(150)) - 1;
        std::vector<long> visited;
        walkCostChangePoints(a, b, extra, [&](std::size_t k) {
            visited.push_back(static_cast<long>(k));
            return false;
        });
        for (std::size_t i = 1; i < visited.size(); ++i) {
            ASSERT_LT(visited[i], visited[i - 1]);
        }
        if (extra >= 0) {
            EXPECT_NE(std::find(visited.begin(), visited.end(), extra), visited.end());
        }
    }
}

TEST(Timer, PrintsSixDigitsOfMicroseconds) {
    TIMER t;
    EXPECT_EQ(printed(t), "0.000000");
    t.sec = 3;
    t.usec = 5000;
    EXPECT_EQ(printed(t), "3.005000");
    std::ostringstream out;
    out << t << ' ' << 7;  // the stream's fill and width are left as they were
    EXPECT_EQ(out.str(), "3.005000 7");
}

TEST(Timer, RunningTimerIsATimingError) {
    TIMER t;
    t.start();
    EXPECT_TRUE(t.running);
    EXPECT_EQ(printed(t), "TIMING ERROR.");
    t.stop();
    EXPECT_FALSE(t.running);
    EXPECT_NE(printed(t), "TIMING ERROR.");
}

TEST(Timer, AccumulatesIntervals) {
    TIMER t;
    for (int i = 0; i < 2; ++i) {
        t.start();
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
        t.stop();
    }
    EXPECT_GE(t.usec, 0);
    EXPECT_LE(t.usec, 999999);
    std::int64_t micros = std::int64_t(t.sec) * 1000000 + t.usec;
    EXPECT_GE(micros, 6000);
    EXPECT_LT(micros, 5000000);
}

TEST(Timer, SumsCarryAndDifferencesBorrowMicroseconds) {
    auto make = [](std::int32_t sec, std::int32_t usec) {
        TIMER t;
        t.sec = sec;
        t.usec = usec;
        return t;
    };
    struct Case {
        TIMER result;
        char const* text;
    };
    Case const cases[] = {
        {make(1, 600000) + make(2, 500000), "4.100000"},
        {make(1, 999999) + make(0, 1), "2.000000"},
        {make(3, 100000) - make(1, 200000), "1.900000"},
        {make(2, 0) - make(2, 0), "0.000000"},
        {make(1, 0) - make(2, 0), "TIMING ERROR."},
    };
    for (Case const& c : cases) EXPECT_EQ(printed(c.result), c.text);
}

TEST(Timer, GlobalPhaseTimersStartAtZero) {
    for (TIMER const& t : timer) {
        EXPECT_EQ(printed(t), "0.000000");
        EXPECT_FALSE(t.running);
    }
}

// Entries are packed, so their fields are read into plain values: a
// reference to one (as EXPECT_EQ takes) may be misaligned.
template <class T>
T* addressAt(STACK<T> const& stack, std::size_t i) {
    T* const address = stack.items[i].address;
    return address;
}
template <class T>
T valueAt(STACK<T> const& stack, std::size_t i) {
    T const value = stack.items[i].value;
    return value;
}

TEST(UndoStack, PushOpensLevelsWithMarkers) {
    STACK<int> stack;
    int x = 5;
    stack.push(2, &x);
    ASSERT_EQ(stack.items.size(), 4u);
    for (int level = 0; level < 3; ++level) {
        EXPECT_EQ(addressAt(stack, level), nullptr);
        EXPECT_EQ(valueAt(stack, level), level);
    }
    EXPECT_EQ(addressAt(stack, 3), &x);
    EXPECT_EQ(valueAt(stack, 3), 5);
    stack.push(2, &x);
    EXPECT_EQ(stack.items.size(), 5u);
    EXPECT_EQ(stack.level, 2);
}

TEST(UndoStack, UndoRestoresNewestFirstAndKeepsLowerLevels) {
    STACK<unsigned> stack;
    unsigned a = 1, b = 10;
    stack.push(0, &a);
    a = 2;
    stack.push(1, &a);
    a = 3;
    stack.push(2, &b);
    b = 20;
    stack.push(2, &a);
    a = 4;
    stack.undo(0);
    EXPECT_EQ(a, 2u);  // the value recorded at level 1, written back last
    EXPECT_EQ(b, 10u);
    EXPECT_EQ(stack.level, 0);
    ASSERT_EQ(stack.items.size(), 2u);  // level 0's marker and its entry stay
    EXPECT_EQ(addressAt(stack, 0), nullptr);

    stack.undo(0);  // not below the level: nothing
    EXPECT_EQ(stack.items.size(), 2u);
    stack.undo(-1);
    EXPECT_EQ(a, 1u);
    EXPECT_TRUE(stack.empty());
    EXPECT_EQ(stack.level, -1);
}

// A 16-bit trail deeper than 65535 levels: markers are counted, so the
// wrapped level number in a marker cannot make an undo go too far.
TEST(UndoStack, NarrowValuesDoNotConfuseDeepLevels) {
    STACK<std::uint16_t> stack;
    std::uint16_t low = 1, high = 2;
    stack.push(3, &low);
    low = 100;
    stack.push(70000, &high);
    high = 200;
    stack.undo(69999);
    EXPECT_EQ(high, 2);
    EXPECT_EQ(low, 100);
    EXPECT_EQ(stack.level, 69999);
    stack.undo(2);
    EXPECT_EQ(low, 1);
}

// A trail emptied between two searches opens its levels afresh, and an undo
// of the second search stops at its own markers.
TEST(UndoStack, ClearedTrailOpensLevelsAgain) {
    STACK<int> stack;
    int x = 1, y = 10;
    stack.push(3, &x);
    x = 2;
    stack.clear();
    EXPECT_TRUE(stack.empty());
    EXPECT_EQ(stack.level, -1);
    stack.push(1, &y);
    y = 20;
    stack.push(2, &x);
    x = 3;
    ASSERT_EQ(stack.items.size(), 5u);  // markers of levels 0, 1 and 2 and two entries
    stack.undo(1);
    EXPECT_EQ(x, 2);
    EXPECT_EQ(y, 20);
    stack.undo(0);
    EXPECT_EQ(y, 10);
    EXPECT_EQ(stack.items.size(), 1u);
}

namespace {

// Whether `cost` with `weight` added at `level` is above `bound` (or equal,
// with `equalExceeds`), compared level by level over dense copies.
// The levels a cost stores, for failure messages.
std::string dump(COST const& c) {
    std::ostringstream o;
    o << c.count() << " fill " << c.fill() << ":";
    for (auto [k, v] : c.stored()) o << " " << k << "=" << v;
    return o.str();
}
bool exceedsByLevels(COST const& cost, COST const& bound, unsigned level, int weight, bool equalExceeds) {
    std::size_t top = std::max(cost.count(), bound.count());
    for (std::size_t k = top; k-- > 0;) {
        int value = k < cost.count() ? cost[k] : 0;
        if (k + 1 == level) value = addWeight(value, weight);
        auto x = static_cast<unsigned>(value);
        auto y = k < bound.count() ? static_cast<unsigned>(bound[k]) : 0u;
        if (x != y) return x > y;
    }
    return equalExceeds;
}

}  // namespace

TEST(CostGap, DecidesEveryWeightAsTheLevelByLevelComparison) {
    // Small values so that costs often tie, plus the values where the sum
    // saturates or meets "no bound"; few and many (sparse) levels.
    int const values[] = {0, 1, 2, 3, -1, -2, -3};
    int const weights[] = {0, 1, 2, -2, -3};
    std::uint32_t seed = 12345;
    auto next = [&](std::uint32_t n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % n;
    };
    for (int round = 0; round < 3000; ++round) {
        unsigned levelsA = round % 3 == 0 ? 200 : 1 + next(4);
        unsigned levelsB = round % 5 == 0 ? levelsA + next(3) : levelsA;
        COST cost(levelsA, next(4) == 0 ? values[next(7)] : 0);
        COST bound(levelsB, next(4) == 0 ? values[next(7)] : 0);
        for (unsigned n = next(4); n > 0; --n) cost[next(levelsA)] = values[next(7)];
        for (unsigned n = next(4); n > 0; --n) bound[next(levelsB)] = values[next(7)];
        COST_GAP gap(cost, bound);
        for (bool equalExceeds : {false, true})
            for (int weight : weights)
                for (unsigned level = 0; level <= levelsB + 1; level += (levelsB > 10 && level > 5 ? 17 : 1))
                    ASSERT_EQ(gap.exceeds(level, weight, equalExceeds),
                              exceedsByLevels(cost, bound, level, weight, equalExceeds))
                        << "round " << round << " level " << level << " weight " << weight << ": " << dump(cost) << " against " << dump(bound);
        // Sparse costs: the levels just at and around the stored ones.
        for (auto const& [k, v] : cost.stored())
            for (unsigned level : {k, k + 1, k + 2})
                for (int weight : weights)
                    ASSERT_EQ(gap.exceeds(level, weight, false), exceedsByLevels(cost, bound, level, weight, false))
                        << "round " << round << " level " << level << " weight " << weight;
    }
}

TEST(CostGap, WeightThatClosesTheGapLeavesTheDecisionToTheLevelsBelow) {
    COST cost(2), bound(2);
    cost[1] = 2;
    bound[1] = 3;  // level 2 one below the bound
    cost[0] = 5;
    bound[0] = 4;  // level 1 above it
    COST_GAP gap(cost, bound);
    EXPECT_FALSE(gap.exceeds(0, 0, true));  // level 2 decides: below
    EXPECT_FALSE(gap.exceeds(1, 9, true));  // a weight at level 1 changes nothing above
    EXPECT_TRUE(gap.exceeds(2, 1, false));  // level 2 now equal, level 1 above
    EXPECT_TRUE(gap.exceeds(2, 2, false));
    bound[0] = 5;
    COST_GAP tied(cost, bound);
    EXPECT_FALSE(tied.exceeds(2, 1, false));  // equal costs: only when equal exceeds
    EXPECT_TRUE(tied.exceeds(2, 1, true));
    EXPECT_TRUE(COST_GAP().exceeds(1, 0, false));  // no levels: every weight exceeds
}
