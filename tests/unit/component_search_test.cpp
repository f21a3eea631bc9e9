/*
 * Checks the strongly-connected-component search and the component ordering built on it. The
 * explicit-stack DEPGRAPH_SCC is compared, node for node and weak edge for weak edge, with a
 * recursive low-link reference on random graphs where about one node in five is absent.
 * findOrderedComponents is checked to number components densely, with every arc between components
 * pointing to a higher number. orderByNegativeDependencies is checked to keep that order while
 * also sending negative edges forward. A million-node chain exercises depth that a recursive
 * search could not reach.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <random>
#include <vector>

#include "core/component_search.h"

namespace {

using ARC = ADJACENCY_LIST::ARC;

// The search written the straightforward recursive way, as the reference
// the explicit-stack search must match visit for visit.
struct RecursiveSearch {
    std::vector<std::vector<unsigned>> const& graph;
    std::vector<bool> const& present;
    std::vector<unsigned> visit, low, stack, componentOf;
    std::vector<bool> stacked;
    std::vector<COMPONENT_FACTORY::WEAK_EDGE> weak;
    // Visit numbers start at 1, so 0 marks an unvisited node. roots counts closed components, and
    // absent counts absent nodes popped so far. count ends as the highest component number plus
    // one.
    unsigned counter = 0, roots = 0, absent = 0, count = 0;

    RecursiveSearch(std::vector<std::vector<unsigned>> const& g, std::vector<bool> const& p)
        : graph(g), present(p), visit(g.size()), low(g.size()), componentOf(g.size()), stacked(g.size()) {
        for (unsigned v = 0; v < g.size(); ++v)
            if (visit[v] == 0) dfs(v);
    }

    // The result is true when v is the root of its component, that is, when the component is
    // closed here.
    bool dfs(unsigned v) {
        visit[v] = low[v] = ++counter;
        stack.push_back(v);
        stacked[v] = true;
        for (unsigned w : graph[v]) {
            if (visit[w] == 0) {
                // A tree arc into a child whose component was just closed is recorded as a weak
                // edge marked tree.
                if (dfs(w)) weak.push_back({v, w, true});
                low[v] = std::min(low[v], low[w]);
            } else if (visit[w] >= visit[v]) {
            } else if (stacked[w]) {
                // An arc back to a node still on the stack puts v into that node's component.
                low[v] = std::min(low[v], visit[w]);
            } else if (visit[w] < low[v]) {
                // An arc into an already closed component is recorded as a non-tree weak edge, but
                // only while its visit number is below v's current low link.
                weak.push_back({v, w, false});
            }
        }
        if (low[v] != visit[v]) return false;
        ++roots;
        unsigned popped;
        do {
            popped = stack.back();
            stack.pop_back();
            stacked[popped] = false;
            // Components are numbered in closing order, and absent nodes take no number. For
            // example, if the first closed node is absent, absent becomes 1 and the next component
            // (roots 2) gets number 0. Absent nodes have no arcs, so each is popped on its own.
            if (present[popped]) {
                componentOf[popped] = roots - 1 - absent;
                count = std::max(count, roots - absent);
            } else {
                componentOf[popped] = NO_COMPONENT;
                ++absent;
            }
        } while (popped != v);
        return true;
    }
};

struct RandomGraph {
    std::vector<std::vector<unsigned>> lists;
    std::vector<ARC> arcs;
    std::vector<bool> present;
    std::unique_ptr<bool[]> flags;  // `present` as the search takes it
};

// Arcs between present nodes only (empty slots never have arcs); self
// loops and duplicates included. With `acyclic`, arcs only go from a lower
// to a higher rank of a hidden random order.
RandomGraph randomGraph(std::mt19937& random, unsigned nodes, unsigned arcCount, bool acyclic,
                        std::vector<unsigned>* rankOut = nullptr) {
    RandomGraph g;
    g.lists.resize(nodes);
    g.present.resize(nodes);
    std::vector<unsigned> rank(nodes);
    for (unsigned v = 0; v < nodes; ++v) {
        // About one node in five is marked absent.
        g.present[v] = random() % 5 != 0;
        rank[v] = v;
    }
    // In the acyclic mode every arc goes from lower to higher rank in this shuffled order, so no
    // cycle can form.
    std::shuffle(rank.begin(), rank.end(), random);
    std::vector<unsigned> used;
    for (unsigned v = 0; v < nodes; ++v)
        if (g.present[v]) used.push_back(v);
    // Skipped arcs still use up the count, so a graph may get fewer arcs than arcCount.
    for (unsigned i = 0; i < arcCount && !used.empty(); ++i) {
        unsigned v = used[random() % used.size()];
        unsigned w = used[random() % used.size()];
        if (acyclic) {
            if (rank[v] == rank[w]) continue;
            if (rank[v] > rank[w]) std::swap(v, w);
        }
        g.lists[v].push_back(w);
        g.arcs.emplace_back(v, w);
    }
    g.flags = std::make_unique<bool[]>(nodes);
    for (unsigned v = 0; v < nodes; ++v) g.flags[v] = g.present[v];
    if (rankOut) *rankOut = rank;
    return g;
}

}  // namespace

TEST(AdjacencyList, ListsKeepInsertionOrderAndDuplicates) {
    // The expected lists show that each node's successors keep insertion order and keep the
    // duplicate arc 2→1.
    ADJACENCY_LIST graph(4, {{2, 1}, {0, 3}, {2, 0}, {2, 1}, {0, 0}});
    ASSERT_EQ(graph.size(), 4u);
    auto list = [&](unsigned v) {
        auto s = graph.successors(v);
        return std::vector<unsigned>(s.begin(), s.end());
    };
    EXPECT_EQ(list(0), (std::vector<unsigned>{3, 0}));
    EXPECT_TRUE(list(1).empty());
    EXPECT_EQ(list(2), (std::vector<unsigned>{1, 0, 1}));
    EXPECT_TRUE(list(3).empty());
}

TEST(ComponentSearch, MatchesTheRecursiveSearchExactly) {
    // The fixed seed makes every round reproducible, so a failing round number can be replayed.
    std::mt19937 random(20240611);
    for (int round = 0; round < 400; ++round) {
        unsigned nodes = 1 + random() % 24;
        RandomGraph g = randomGraph(random, nodes, random() % (3 * nodes), false);
        COMPONENT_FACTORY factory;
        DEPGRAPH_SCC search(nodes, factory, g.flags.get());
        search.searchAll(ADJACENCY_LIST(nodes, g.arcs));

        RecursiveSearch reference(g.lists, g.present);
        ASSERT_EQ(factory.componentOf, reference.componentOf) << "round " << round;
        ASSERT_EQ(factory.componentCount, reference.count) << "round " << round;
        ASSERT_EQ(factory.weakEdges.size(), reference.weak.size()) << "round " << round;
        for (std::size_t i = 0; i < reference.weak.size(); ++i) {
            EXPECT_EQ(factory.weakEdges[i].from, reference.weak[i].from);
            EXPECT_EQ(factory.weakEdges[i].to, reference.weak[i].to);
            EXPECT_EQ(factory.weakEdges[i].tree, reference.weak[i].tree);
        }
    }
}

TEST(ComponentSearch, DfsReportsWhetherItsNodeWasARoot) {
    ADJACENCY_LIST graph(3, {{0, 1}, {1, 0}, {1, 2}});
    COMPONENT_FACTORY factory;
    DEPGRAPH_SCC search(graph.size(), factory, nullptr);
    // The search visits 0, 1 and 2. Node 2 closes first as component 0, reached by the tree arc
    // 1→2, which becomes the one weak edge. Then 0 closes {0,1} as component 1.
    EXPECT_TRUE(search.dfs(graph, 0));  // 0 closes the cycle {0,1}; 2 completed first
    EXPECT_EQ(factory.componentOf, (std::vector<unsigned>{1, 1, 0}));
    ASSERT_EQ(factory.weakEdges.size(), 1u);
    EXPECT_EQ(factory.weakEdges[0].from, 1u);
    EXPECT_EQ(factory.weakEdges[0].to, 2u);
    EXPECT_TRUE(factory.weakEdges[0].tree);
}

// Arcs run from what a node depends on to the node: every arc between two
// components must run from a lower to a higher number, in every connected
// part of the graph.
TEST(ComponentOrder, EveryArcBetweenComponentsRunsForward) {
    std::mt19937 random(7);
    for (int round = 0; round < 300; ++round) {
        unsigned nodes = 1 + random() % 40;
        RandomGraph g = randomGraph(random, nodes, random() % (2 * nodes), false);
        // The expectation is that numbering follows the dependency direction: an arc's source
        // component is never numbered after its target.
        COMPONENT_FACTORY factory = findOrderedComponents(ADJACENCY_LIST(nodes, g.arcs), g.flags.get());

        std::vector<bool> used(factory.componentCount, false);
        for (unsigned v = 0; v < nodes; ++v) {
            if (!g.present[v]) {
                EXPECT_EQ(factory.componentOf[v], NO_COMPONENT);
                continue;
            }
            ASSERT_LT(factory.componentOf[v], factory.componentCount);
            used[factory.componentOf[v]] = true;
        }
        // Every number below componentCount belongs to some present node.
        for (bool u : used) EXPECT_TRUE(u) << "numbers are dense";
        for (ARC const& arc : g.arcs) {
            unsigned from = factory.componentOf[arc.first];
            unsigned to = factory.componentOf[arc.second];
            if (from != to) {
                EXPECT_LT(from, to) << "round " << round;
            }
        }
    }
}

// With no cycle through negative and positive dependencies, the re-ordering
// puts both kinds forward.
TEST(ComponentOrder, NegativeDependenciesGoForwardWhereNoCycleForbidsIt) {
    std::mt19937 random(11);
    for (int round = 0; round < 300; ++round) {
        unsigned nodes = 2 + random() % 30;
        std::vector<unsigned> rank;
        // Positive and negative edges both follow the same hidden rank, so no cycle forbids
        // placing both forward.
        RandomGraph g = randomGraph(random, nodes, random() % (2 * nodes), true, &rank);
        COMPONENT_FACTORY factory = findOrderedComponents(ADJACENCY_LIST(nodes, g.arcs), g.flags.get());
        std::vector<DEPENDENCY_EDGE> negative;
        for (unsigned i = 0; i < nodes; ++i) {
            unsigned v = random() % nodes;
            unsigned w = random() % nodes;
            if (!g.present[v] || !g.present[w] || rank[v] == rank[w]) continue;
            if (rank[v] > rank[w]) std::swap(v, w);
            negative.push_back({v, w, DEPENDENCY_EDGE::NEGATIVE});
        }
        // Node 0 may even be absent. This edge is not negative, and the test expects it to be
        // skipped by the reordering and by the check below.
        negative.push_back({0, 0, DEPENDENCY_EDGE::HEAD_HEAD});  // not a negative edge: ignored
        orderByNegativeDependencies(factory, negative);
        // The reordering must still keep every positive arc pointing forward.
        for (ARC const& arc : g.arcs) EXPECT_LT(factory.componentOf[arc.first], factory.componentOf[arc.second]);
        for (DEPENDENCY_EDGE const& edge : negative)
            if (edge.kind == DEPENDENCY_EDGE::NEGATIVE) {
                EXPECT_LT(factory.componentOf[edge.from], factory.componentOf[edge.to]) << "round " << round;
            }
    }
}

// A recursive search would need one stack frame per node of the chain.
TEST(ComponentSearch, MillionNodeChainNeedsNoRecursion) {
    unsigned const n = 1000000;
    std::vector<ARC> arcs;
    arcs.reserve(n);
    // The n-1 arcs join node v to v+1, giving one path of depth n.
    for (unsigned v = 0; v + 1 < n; ++v) arcs.emplace_back(v, v + 1);

    std::vector<unsigned> ascending(n);
    std::iota(ascending.begin(), ascending.end(), 0u);

    COMPONENT_FACTORY chain = findOrderedComponents(ADJACENCY_LIST(n, arcs), nullptr);
    EXPECT_EQ(chain.componentCount, n);
    // With no cycle each node is its own component, numbered along the chain.
    EXPECT_TRUE(chain.componentOf == ascending);  // node v is component v

    // One arc back to the start turns the whole chain into a single component.
    arcs.emplace_back(n - 1, 0);  // closes the chain into one cycle
    COMPONENT_FACTORY cycle = findOrderedComponents(ADJACENCY_LIST(n, arcs), nullptr);
    EXPECT_EQ(cycle.componentCount, 1u);
    EXPECT_TRUE(cycle.componentOf == std::vector<unsigned>(n, 0u));
}
