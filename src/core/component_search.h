#pragma once
// The strongly-connected-components search behind the dependency graph, and
// the two numberings built on its results.
//
// Graphs are flat: every list of successors lives in one array, so a ground
// graph with millions of nodes costs two allocations, not one per node. The
// search keeps its own explicit stack of open nodes instead of recursing, so
// a chain of any length cannot exhaust the call stack; it visits nodes,
// numbers components and records weak edges exactly as the recursive
// formulation would.
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

// The component number of a node that belongs to no component.
inline constexpr unsigned NO_COMPONENT = 0xFFFFFFFFu;

// A dependency that the component properties inspect (positive
// dependencies are not recorded this way).
struct DEPENDENCY_EDGE {
    enum KIND : int {
        NEGATIVE = 0,   // from a default-negated body atom to a head atom
        HEAD_HEAD = 1   // between two head atoms of one rule; recorded in both directions
    };
    unsigned from;  // node id
    unsigned to;    // node id
    int kind;       // KIND
};

// Successor lists of nodes 0 .. size()-1, each in insertion order, stored
// one after the other. Duplicates are kept.
class ADJACENCY_LIST {
public:
    using ARC = std::pair<unsigned, unsigned>;  // (from, to)

    ADJACENCY_LIST() = default;

    // The lists of `nodeCount` nodes holding the arcs in the order given:
    // arc (v, w) appends w to the list of v. Every endpoint must be less
    // than `nodeCount`.
    ADJACENCY_LIST(unsigned nodeCount, std::vector<ARC> const& arcs);

    unsigned size() const { return static_cast<unsigned>(start_.size() - 1); }
    std::span<unsigned const> successors(unsigned v) const {
        return {targets_.data() + start_[v], start_[v + 1] - start_[v]};
    }
    std::size_t begin(unsigned v) const { return start_[v]; }      // first position of v's list
    std::size_t end(unsigned v) const { return start_[v + 1]; }    // one past v's list
    unsigned target(std::size_t position) const { return targets_[position]; }

private:
    std::vector<std::size_t> start_{0};  // list of v is targets_[start_[v], start_[v+1])
    std::vector<unsigned> targets_;      // all lists, one after the other
};

// What one search found: a component number per slot, the edges it met
// between different components, and the counts. Present slots get the
// numbers 0, 1, ... in the order their components were completed; empty
// slots get NO_COMPONENT.
struct COMPONENT_FACTORY {
    struct WEAK_EDGE {
        unsigned from;  // node the edge leaves
        unsigned to;    // node in an already completed component
        bool tree;      // met at a tree edge of the search, not at a cross edge
    };

    std::vector<unsigned> componentOf;  // component number per slot, or NO_COMPONENT
    std::vector<WEAK_EDGE> weakEdges;   // in the order the search met them
    unsigned componentCount = 0;        // components of present slots
    unsigned nodeCount = 0;             // slots searched
    bool const* present = nullptr;      // per slot whether it holds a node; null: all do
    unsigned absentCount = 0;           // empty slots completed so far

    bool isPresent(unsigned v) const { return present == nullptr || present[v]; }
};

// One search over one graph (Tarjan's algorithm with the numbering above).
// Lives for one search only.
class DEPGRAPH_SCC {
public:
    // Prepares a search over `nodeCount` slots writing into `factory`, which
    // is reset to unassigned slots with the given presence flags.
    DEPGRAPH_SCC(unsigned nodeCount, COMPONENT_FACTORY& factory, bool const* present);

    // Visits v and everything reachable from it in `graph` (which has the
    // search's slot count) that is not yet visited. Returns true when v was
    // the root of its component (the component is then complete and
    // numbered). v must not have been visited before.
    bool dfs(ADJACENCY_LIST const& graph, unsigned v);

    // Calls dfs for every slot 0, 1, ... not yet visited.
    void searchAll(ADJACENCY_LIST const& graph);

private:
    struct FRAME {
        unsigned node;       // the node whose successors are being walked
        std::size_t next;    // position of its next successor in the graph
    };

    void enter(unsigned v);     // gives v its visit number and pushes it
    void complete(unsigned v);  // pops v's component and numbers it

    unsigned nodeCount;            // number of slots searched
    unsigned rootsFound = 0;       // components completed so far, empty slots included
    COMPONENT_FACTORY* factory;    // where the results go
    std::vector<unsigned> stack;   // nodes visited and not yet assigned
    unsigned visitCounter = 0;     // last visit number given; the first node visited gets 1
    std::vector<unsigned> visitNumber;  // per slot; 0 = not yet visited
    std::vector<unsigned> lowValue;     // smallest visit number reachable through the current search tree
    std::vector<std::uint8_t> onStack;  // per slot: on `stack`
    std::vector<FRAME> path;            // the open nodes from the root of dfs down; replaces recursion
};

// The components of `graph` (present slots only; null: every slot), numbered
// so that every arc v -> w between two components (w depends on v) runs
// from a lower to a higher number: the first search numbers components in
// completion order, then the connected parts of the graph of weak edges are
// laid out one after another, each with its numbers reversed.
COMPONENT_FACTORY findOrderedComponents(ADJACENCY_LIST const& graph, bool const* present);

// Re-numbers the components of `factory` so that, in addition, a component
// reached by a negative dependency comes after the component it comes from,
// wherever positive and negative dependencies together form no cycle.
// Only the NEGATIVE edges of `edges` are read, in their order. Nothing
// changes when no negative dependency runs between two different components.
void orderByNegativeDependencies(COMPONENT_FACTORY& factory, std::vector<DEPENDENCY_EDGE> const& edges);
