#include "core/component_search.h"

#include <algorithm>
#include <unordered_set>

ADJACENCY_LIST::ADJACENCY_LIST(unsigned nodeCount, std::vector<ARC> const& arcs)
    : start_(static_cast<std::size_t>(nodeCount) + 1, 0), targets_(arcs.size()) {
    // A stable counting sort by source keeps every list in insertion order.
    for (ARC const& arc : arcs) ++start_[arc.first + 1];
    for (std::size_t v = 0; v < nodeCount; ++v) start_[v + 1] += start_[v];
    std::vector<std::size_t> fill(start_.begin(), start_.end() - 1);
    for (ARC const& arc : arcs) targets_[fill[arc.first]++] = arc.second;
}

DEPGRAPH_SCC::DEPGRAPH_SCC(unsigned count, COMPONENT_FACTORY& result, bool const* present)
    : nodeCount(count),
      factory(&result),
      visitNumber(nodeCount, 0),
      lowValue(nodeCount, 0),
      onStack(nodeCount, 0) {
    result = COMPONENT_FACTORY{};
    result.componentOf.assign(nodeCount, NO_COMPONENT);
    result.nodeCount = nodeCount;
    result.present = present;
}

void DEPGRAPH_SCC::enter(unsigned v) {
    ++visitCounter;
    visitNumber[v] = visitCounter;
    lowValue[v] = visitCounter;
    stack.push_back(v);
    onStack[v] = 1;
}

void DEPGRAPH_SCC::complete(unsigned v) {
    ++rootsFound;
    unsigned popped;
    do {
        popped = stack.back();
        stack.pop_back();
        onStack[popped] = 0;
        if (factory->isPresent(popped)) {
            unsigned number = rootsFound - 1 - factory->absentCount;
            factory->componentOf[popped] = number;
            factory->componentCount = std::max(factory->componentCount, number + 1);
        } else {
            factory->componentOf[popped] = NO_COMPONENT;
            ++factory->absentCount;
        }
    } while (popped != v);
}

bool DEPGRAPH_SCC::dfs(ADJACENCY_LIST const& graph, unsigned v) {
    // Each FRAME is one activation of the recursive formulation: entering a
    // successor pushes a frame, finishing a node pops it and does the work
    // the caller would do after the recursive call returned.
    enter(v);
    path.push_back({v, graph.begin(v)});
    while (true) {
        FRAME& frame = path.back();
        unsigned x = frame.node;
        if (frame.next < graph.end(x)) {
            unsigned w = graph.target(frame.next++);
            if (visitNumber[w] == 0) {
                enter(w);
                path.push_back({w, graph.begin(w)});  // `frame` is not used after this
            } else if (visitNumber[w] >= visitNumber[x]) {
                // a forward edge, or x itself
            } else if (onStack[w]) {
                lowValue[x] = std::min(lowValue[x], visitNumber[w]);
            } else if (visitNumber[w] < lowValue[x]) {
                factory->weakEdges.push_back({x, w, false});
            }
            continue;
        }
        bool root = lowValue[x] == visitNumber[x];
        if (root) complete(x);
        path.pop_back();
        if (path.empty()) return root;
        unsigned parent = path.back().node;
        if (root) factory->weakEdges.push_back({parent, x, true});
        lowValue[parent] = std::min(lowValue[parent], lowValue[x]);
    }
}

void DEPGRAPH_SCC::searchAll(ADJACENCY_LIST const& graph) {
    for (unsigned v = 0; v < nodeCount; ++v)
        if (visitNumber[v] == 0) dfs(graph, v);
}

namespace {

// The components of `graph` numbered in completion order.
COMPONENT_FACTORY searchComponents(ADJACENCY_LIST const& graph, bool const* present) {
    COMPONENT_FACTORY factory;
    DEPGRAPH_SCC search(graph.size(), factory, present);
    search.searchAll(graph);
    return factory;
}

// Replaces every assigned component number c of `factory` by newNumber[c].
void renumber(COMPONENT_FACTORY& factory, std::vector<unsigned> const& newNumber) {
    for (unsigned& c : factory.componentOf)
        if (c != NO_COMPONENT) c = newNumber[c];
}

// The final numbers (count - 1 - rank) for a ranking that lays out the groups
// of `group` (group number per component) in increasing group number, and
// inside a group its components in increasing number, or in decreasing
// number when `decreasingInGroup`.
std::vector<unsigned> numbersByGroup(std::vector<unsigned> const& group, unsigned groupCount,
                                     bool decreasingInGroup) {
    unsigned count = static_cast<unsigned>(group.size());
    std::vector<unsigned> nextRank(static_cast<std::size_t>(groupCount) + 1, 0);
    for (unsigned g : group) ++nextRank[g + 1];
    for (unsigned g = 0; g < groupCount; ++g) nextRank[g + 1] += nextRank[g];
    std::vector<unsigned> number(count);
    for (unsigned i = 0; i < count; ++i) {
        unsigned c = decreasingInGroup ? count - 1 - i : i;
        number[c] = count - 1 - nextRank[group[c]]++;
    }
    return number;
}

}  // namespace

COMPONENT_FACTORY findOrderedComponents(ADJACENCY_LIST const& graph, bool const* present) {
    COMPONENT_FACTORY factory = searchComponents(graph, present);
    unsigned count = factory.componentCount;
    if (count == 0) return factory;

    // The weak edges, undirected, between components: their connected parts.
    std::vector<ADJACENCY_LIST::ARC> arcs;
    arcs.reserve(2 * factory.weakEdges.size());
    for (COMPONENT_FACTORY::WEAK_EDGE const& edge : factory.weakEdges) {
        unsigned from = factory.componentOf[edge.from];
        unsigned to = factory.componentOf[edge.to];
        arcs.emplace_back(from, to);
        arcs.emplace_back(to, from);
    }
    COMPONENT_FACTORY parts = searchComponents(ADJACENCY_LIST(count, arcs), nullptr);
    renumber(factory, numbersByGroup(parts.componentOf, parts.componentCount, false));
    return factory;
}

void orderByNegativeDependencies(COMPONENT_FACTORY& factory, std::vector<DEPENDENCY_EDGE> const& edges) {
    unsigned count = factory.componentCount;
    std::vector<ADJACENCY_LIST::ARC> arcs;
    std::unordered_set<std::uint64_t> linked;  // component pairs (a, b) already joined by a negative arc
    auto key = [](unsigned a, unsigned b) { return (static_cast<std::uint64_t>(a) << 32) | b; };
    for (DEPENDENCY_EDGE const& edge : edges) {
        if (edge.kind != DEPENDENCY_EDGE::NEGATIVE) continue;
        unsigned a = factory.componentOf[edge.from];
        unsigned b = factory.componentOf[edge.to];
        if (a == b || linked.count(key(a, b)) != 0 || linked.count(key(b, a)) != 0) continue;
        linked.insert(key(a, b));
        arcs.emplace_back(a, b);
    }
    if (arcs.empty()) return;

    for (COMPONENT_FACTORY::WEAK_EDGE const& edge : factory.weakEdges)
        arcs.emplace_back(factory.componentOf[edge.from], factory.componentOf[edge.to]);
    COMPONENT_FACTORY cycles = searchComponents(ADJACENCY_LIST(count, arcs), nullptr);
    renumber(factory, numbersByGroup(cycles.componentOf, cycles.componentCount, true));
}
