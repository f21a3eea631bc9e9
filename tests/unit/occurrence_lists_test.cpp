// Per-atom occurrence lists: front occurrences newest first, back ones in
// placing order, and a second build over the same lists.
#include <gtest/gtest.h>

#include <span>
#include <vector>

#include "generator/occurrence_lists.h"

namespace {

// Copies a span into a vector so gtest can compare and print it.
std::vector<std::uint32_t> listOf(std::span<std::uint32_t const> records) { return {records.begin(), records.end()}; }

struct OCCURRENCE {
    unsigned atom;
    std::uint32_t record;
    bool front;
};

// Two passes over the same occurrences: counting fixes each atom's slot sizes and front share, and
// placing must then repeat exactly those occurrences before endPlacing.
void build(OCCURRENCE_LISTS& lists, unsigned atoms, std::vector<OCCURRENCE> const& occurrences) {
    lists.startCounting(atoms);
    for (OCCURRENCE const& o : occurrences) lists.count(o.atom, o.front);
    lists.startPlacing();
    for (OCCURRENCE const& o : occurrences) lists.place(o.atom, o.record, o.front);
    lists.endPlacing();
}

TEST(OccurrenceLists, FrontNewestFirstThenBackInOrderAndRebuilt) {
    OCCURRENCE_LISTS lists;
    // Atom 0 gets back 1, front 2, back 3, front 4, so its list is [4, 2, 1, 3]: fronts newest
    // first, then backs in order; atom 2 gets front 1 then back 5.
    build(lists, 3, {{0, 1, false}, {2, 1, true}, {0, 2, true}, {0, 3, false}, {0, 4, true}, {2, 5, false}});
    EXPECT_EQ(listOf(lists[0]), (std::vector<std::uint32_t>{4, 2, 1, 3}));
    EXPECT_EQ(listOf(lists.front(0)), (std::vector<std::uint32_t>{4, 2}));
    EXPECT_TRUE(lists.empty(1));
    EXPECT_EQ(listOf(lists[2]), (std::vector<std::uint32_t>{1, 5}));
    EXPECT_EQ(listOf(lists.front(2)), (std::vector<std::uint32_t>{1}));

    // Built again, with more atoms and other occurrences.
    build(lists, 4, {{3, 7, false}, {1, 8, true}, {3, 9, false}});
    EXPECT_TRUE(lists.empty(0));
    EXPECT_EQ(listOf(lists[1]), (std::vector<std::uint32_t>{8}));
    EXPECT_EQ(listOf(lists.front(1)), (std::vector<std::uint32_t>{8}));
    EXPECT_TRUE(lists.empty(2));
    EXPECT_EQ(listOf(lists[3]), (std::vector<std::uint32_t>{7, 9}));
    EXPECT_TRUE(lists.front(3).empty());
}

}  // namespace
