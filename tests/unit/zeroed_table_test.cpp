#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

#include "core/zeroed_table.h"

namespace {

struct PAIR {
    std::uint64_t a;
    std::uint64_t b;
};

}  // namespace

// Small tables come from calloc, big ones are mapped; both must start as
// zero bytes, keep what is written, and move without copying.
TEST(ZeroedTable, StartsZeroKeepsWritesAndMoves) {
    for (std::size_t count : {std::size_t{0}, std::size_t{100}, std::size_t{3} << 20}) {
        SCOPED_TRACE(count);
        ZEROED_TABLE<PAIR> table(ZEROED_TABLE<PAIR>::roomFor(count));
        ASSERT_GE(table.size(), count);
        std::size_t nonZero = 0;
        for (PAIR const& p : table) nonZero += p.a != 0 || p.b != 0;
        EXPECT_EQ(nonZero, 0u);
        for (std::size_t i = 0; i < table.size(); i += 997) table[i] = PAIR{i + 1, ~i};
        ZEROED_TABLE<PAIR> moved(std::move(table));
        EXPECT_TRUE(table.empty());
        for (std::size_t i = 0; i < moved.size(); i += 997) {
            ASSERT_EQ(moved[i].a, i + 1);
            ASSERT_EQ(moved[i].b, ~i);
        }
        ZEROED_TABLE<PAIR> assigned(16);
        assigned = std::move(moved);
        EXPECT_GE(assigned.size(), count);
    }
}

// Giving back the pages below a record leaves every record from there on
// as it was, whether the cut falls on a page boundary or inside a page.
TEST(ZeroedTable, ReleasingReadPagesKeepsTheRest) {
    std::size_t const count = std::size_t{1} << 20;  // 16 MiB of records
    ZEROED_TABLE<PAIR> table(count);
    for (std::size_t i = 0; i < count; ++i) table[i] = PAIR{i, i * 3};
    std::size_t const perPage = (std::size_t{2} << 20) / sizeof(PAIR);
    for (std::size_t cut : {perPage / 2, perPage, 3 * perPage + 5, count / 2}) {
        table.releaseBelow(cut);
        for (std::size_t i = cut; i < count; i += 101) {
            ASSERT_EQ(table[i].a, i) << "cut " << cut;
            ASSERT_EQ(table[i].b, i * 3) << "cut " << cut;
        }
    }
}
