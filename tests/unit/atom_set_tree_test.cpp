#include <gtest/gtest.h>

#include <random>
#include <set>
#include <vector>

#include "core/atom_set.h"

namespace {

ATOM atomOf(int value) {
    std::vector<TERM> args{TERM::integer(value)};
    return ATOM("ast_p", &args, PREDICATE_NAMES::TYPE_UNKNOWN);
}

int valueOf(ATOM const& atom) { return atom.getParam(0).intValue(); }

// Checks one subtree: order within (lo, hi), parent links, no red node
// under a red node; answers its black height.
int blackHeight(std::uint32_t n, std::uint32_t parent, int const* lo, int const* hi, std::size_t& count) {
    if (n == 0) return 1;
    ATOM_NODE& node = AtomNode(n);
    EXPECT_EQ(node.parent(), parent);
    int v = valueOf(node.atom());
    if (lo) {
        EXPECT_LT(*lo, v);
    }
    if (hi) {
        EXPECT_LT(v, *hi);
    }
    if (node.red()) {
        EXPECT_FALSE(node.left && AtomNode(node.left).red());
        EXPECT_FALSE(node.right && AtomNode(node.right).red());
    }
    ++count;
    int left = blackHeight(node.left, n, lo, &v, count);
    int right = blackHeight(node.right, n, &v, hi, count);
    EXPECT_EQ(left, right);
    return left + (node.red() ? 0 : 1);
}

// The set holds exactly `model`, in order both ways, and is a well-formed
// red-black tree whose header knows the root, the first and the last node.
void expectSame(ATOMSET const& set, std::set<int> const& model) {
    ASSERT_EQ(set.size(), model.size());
    std::vector<int> forward, backward;
    for (ATOM const& atom : set) forward.push_back(valueOf(atom));
    for (auto it = set.end(); it != set.begin();) backward.insert(backward.begin(), valueOf(*--it));
    std::vector<int> expected(model.begin(), model.end());
    EXPECT_EQ(forward, expected);
    EXPECT_EQ(backward, expected);

    ATOM_NODE& header = AtomNode(set.end().node());
    std::uint32_t root = header.parent();
    std::size_t count = 0;
    if (root) {
        EXPECT_FALSE(AtomNode(root).red());
        blackHeight(root, set.end().node(), nullptr, nullptr, count);
        EXPECT_EQ(valueOf(*set.begin()), *model.begin());
        EXPECT_EQ(valueOf(AtomNode(header.right).atom()), *model.rbegin());
    } else {
        EXPECT_EQ(set.begin(), set.end());
    }
    EXPECT_EQ(count, model.size());
}

}  // namespace

// Random inserts, removals and node moves between two sets, checked against
// the standard set after every step; values from a small range so that
// duplicates and removals of missing atoms happen often.
TEST(AtomSetTree, AgreesWithAnOrderedSetUnderRandomChanges) {
    std::mt19937 random(2026);
    ATOMSET sets[2];
    std::set<int> models[2];
    for (int step = 0; step < 6000; ++step) {
        int const which = random() % 2;
        ATOMSET& set = sets[which];
        std::set<int>& model = models[which];
        int const value = static_cast<int>(random() % 300);
        switch (random() % 6) {
        case 0:
        case 1: {
            auto [at, inserted] = set.insert(atomOf(value));
            EXPECT_EQ(inserted, model.insert(value).second);
            EXPECT_EQ(valueOf(*at), value);
            break;
        }
        case 2:
            EXPECT_EQ(set.erase(atomOf(value)), model.erase(value));
            break;
        case 3: {
            auto at = set.find(atomOf(value));
            ASSERT_EQ(at == set.end(), !model.count(value));
            if (at != set.end()) {
                auto next = set.erase(at);
                auto expected = model.upper_bound(value);
                if (expected == model.end())
                    EXPECT_EQ(next, set.end());
                else
                    EXPECT_EQ(valueOf(*next), *expected);
                model.erase(value);
            }
            break;
        }
        case 4: {  // a node moves to the other set, or comes back when the atom is there
            auto at = set.find(atomOf(value));
            if (at == set.end()) break;
            ATOM const* address = &*at;
            auto result = sets[1 - which].insert(set.extract(at));
            model.erase(value);
            bool const inserted = models[1 - which].insert(value).second;
            EXPECT_EQ(result.inserted, inserted);
            if (inserted)
                EXPECT_EQ(&*result.position, address);  // moved, not copied
            else
                EXPECT_EQ(&result.node.value(), address);
            break;
        }
        case 5:
            if (step % 500 == 0) {  // rarely: swap, copy, clear
                sets[0].swap(sets[1]);
                std::swap(models[0], models[1]);
                ATOMSET copy(sets[0]);
                expectSame(copy, models[0]);
                sets[1].clear();
                models[1].clear();
            }
            break;
        }
        if (step % 97 == 0 || step > 5900) {
            expectSame(sets[0], models[0]);
            expectSame(sets[1], models[1]);
        }
    }
    expectSame(sets[0], models[0]);
    expectSame(sets[1], models[1]);
}

// Ascending and descending runs (the grounder's common case) keep the tree
// balanced, and positions, end included, survive moving the set.
TEST(AtomSetTree, OrderedRunsStayBalancedAndPositionsSurviveMoves) {
    ATOMSET set;
    std::set<int> model;
    for (int v = 0; v < 2000; ++v) {
        set.insert(atomOf(v));
        model.insert(v);
    }
    for (int v = -1; v > -2000; --v) {
        set.insert(atomOf(v));
        model.insert(v);
    }
    expectSame(set, model);

    auto first = set.begin();
    auto end = set.end();
    ATOMSET moved(std::move(set));
    EXPECT_EQ(moved.begin(), first);
    EXPECT_EQ(moved.end(), end);
    EXPECT_TRUE(set.empty());
    expectSame(moved, model);

    set = std::move(moved);
    EXPECT_EQ(set.end(), end);
    EXPECT_TRUE(moved.empty());
    EXPECT_TRUE(ATOMSET(set) == set);
}
