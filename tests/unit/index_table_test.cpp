#include <gtest/gtest.h>

#include <vector>

#include "grounder/index_table.h"

namespace {

// The first arguments (values) of the atoms a chain reaches, in chain order.
std::vector<int> chainOf(INDEX_TABLE const& table, TERM const& key) {
    std::vector<int> seen;
    for (std::uint32_t e = table.find(key); e != INDEX_TABLE::NONE; e = table.next(e))
        seen.push_back(table.atomOf(e)->getParam(0).intValue());
    return seen;
}

struct IndexTableTest : ::testing::Test {
    // it_p(i, i % 3): three keys, each with a chain of atoms.
    void SetUp() override {
        for (int i = 0; i < 30; ++i) {
            std::vector<TERM> args{TERM::integer(i), TERM::integer(i % 3)};
            atoms.insert(ATOM("it_p", &args, PREDICATE_NAMES::TYPE_UNKNOWN));
        }
    }
    ATOMSET::const_iterator at(int i) const {
        std::vector<TERM> args{TERM::integer(i), TERM::integer(i % 3)};
        return atoms.find(ATOM("it_p", &args, PREDICATE_NAMES::TYPE_UNKNOWN));
    }
    std::vector<int> fill(INDEX_TABLE& table) const {  // all atoms, in a mixed order; answers key 1's chain
        std::vector<int> expected;
        for (int i = 0; i < 30; ++i) {
            int n = (i * 7) % 30;
            table.insert(TERM::integer(n % 3), at(n));
            if (n % 3 == 1) expected.push_back(n);
        }
        return expected;
    }

    ATOMSET atoms;
};

}  // namespace

TEST_F(IndexTableTest, ChainsKeepInsertionOrderPerKey) {
    INDEX_TABLE table;
    std::vector<int> expected = fill(table);
    EXPECT_EQ(chainOf(table, TERM::integer(1)), expected);
    EXPECT_EQ(chainOf(table, TERM::integer(0)).size(), 10u);
    EXPECT_EQ(table.find(TERM::integer(3)), INDEX_TABLE::NONE);
    EXPECT_EQ(table.find(TERM::constant("it_absent")), INDEX_TABLE::NONE);
}

// Removing the head, a middle entry and the tail relinks the chain; an
// entry inserted afterwards goes to the new tail.
TEST_F(IndexTableTest, RemoveRelinksAndLaterInsertsAppend) {
    INDEX_TABLE table;
    std::vector<int> chain = fill(table);
    TERM key = TERM::integer(1);
    std::vector<int> removed{chain.front(), chain[4], chain.back()};
    for (int n : removed) {
        EXPECT_TRUE(table.remove(key, at(n)));
        EXPECT_FALSE(table.remove(key, at(n)));
        std::erase(chain, n);
    }
    EXPECT_EQ(chainOf(table, key), chain);
    table.insert(key, at(1));
    chain.push_back(1);
    EXPECT_EQ(chainOf(table, key), chain);
    EXPECT_FALSE(table.remove(TERM::integer(5), at(1)));
}

TEST_F(IndexTableTest, ClearedTableIsEmptyAndRefills) {
    INDEX_TABLE table;
    fill(table);
    table.clear();
    EXPECT_TRUE(table.empty());
    EXPECT_EQ(table.find(TERM::integer(1)), INDEX_TABLE::NONE);
    std::vector<int> expected = fill(table);
    EXPECT_EQ(chainOf(table, TERM::integer(1)), expected);
}
