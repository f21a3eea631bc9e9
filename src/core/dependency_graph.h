#pragma once
// The dependency graph of a set of rules, over predicates (`DEPGRAPH<ATOM>`,
// node id = predicate index) or over ground atoms (`DEPGRAPH<GATOM>`, node id
// = ground-atom number). One constructor call builds everything: nodes,
// edges, the strongly connected components in dependency order, each
// component's rules (exit rules first) and its constraints. Afterwards the
// graph is read only, except that the component properties are derived on
// first request (see DEPGRAPH_COMPONENTS).
//
// Nodes. Every id from 0 to N-1 has a slot, N being one more than the
// largest id met; an id met in no rule is an empty slot, in no component. An
// aggregate atom stands, in the ATOM kind, for the predicate of the first
// atom of its conjunction; in the GATOM kind it is a node itself, and the
// atoms of its ground set are nodes that it depends on.
//
// Edges. Positive dependencies (body atom to head atom) exist only in the
// adjacency lists that the component search walks. Negative dependencies and
// head-head dependencies are recorded as EDGEs for the component properties;
// with DEPGRAPH_ALL_DEPENDENCIES they also enter the adjacency lists and so
// join components.
//
// Ownership. The graph points into the caller's rules (stored nodes and the
// component programs) and never frees them: the rule vector must stay alive
// and unchanged while the graph lives. Constraints are copied where kept.
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <vector>

#include "core/component_properties.h"
#include "core/component_search.h"
#include "core/gatom.h"
#include "core/literal.h"
#include "core/rule.h"

// Bits of the flag word; other bits are ignored.
inline constexpr unsigned long DEPGRAPH_PREDICATE_LEVEL = 0x1;      // self-dependency by predicate; report names predicates
inline constexpr unsigned long DEPGRAPH_ALL_DEPENDENCIES = 0x10;    // negative and head-head dependencies join components
inline constexpr unsigned long DEPGRAPH_TIE_CONSTRAINTS = 0x100;    // the atoms of each constraint share one component
inline constexpr unsigned long DEPGRAPH_NO_CONSTRAINTS = 0x1000;    // constraints are not given to components
inline constexpr unsigned long DEPGRAPH_SPECIAL_ORDERING = 0x10000; // components also respect negative dependencies

template <class K, class CONSTRAINTS = std::vector<TCONSTRAINT<TLITERAL<K>>>,
          class PROGRAM = TPROGRAM<TRULE<K, TLITERAL<K>>>>
class DEPGRAPH : public DEPGRAPH_COMPONENTS {
public:
    using ATOM_KIND = K;
    using LITERAL = TLITERAL<K>;
    using RULE = TRULE<K, LITERAL>;
    using RULES = std::vector<RULE>;
    using CONSTRAINT = typename CONSTRAINTS::value_type;

    // Builds the whole graph of `rules` and `constraints` under `flags`.
    // Reports nothing: no rules give a graph without slots and components.
    DEPGRAPH(RULES const& rules, CONSTRAINTS const& constraints, unsigned long flags);
    DEPGRAPH(DEPGRAPH const&) = delete;
    DEPGRAPH& operator=(DEPGRAPH const&) = delete;
    ~DEPGRAPH();

    // The node id of an atom (see the class comment for aggregate atoms).
    static unsigned nodeIdOf(K const& atom);

    // The component of the atom's node; NO_COMPONENT when the graph has no
    // node for it. The flag is accepted for callers' convenience and does
    // not change the answer.
    unsigned getAtomComponent(K const& atom, bool = false) const { return componentOf(nodeIdOf(atom)); }

    unsigned getNodeCount() const { return static_cast<unsigned>(nodes.size()); }  // N, empty slots included
    // The first occurrence of node `id` met while reading the rules; null for
    // an empty slot.
    K const* getNode(unsigned id) const { return id < nodes.size() ? nodes[id] : nullptr; }
    ADJACENCY_LIST const& getAdjacency() const { return adjacency; }

    // Whether rule `i` of the rule vector has a body literal on one of its
    // head atoms (or, at predicate level, on one of its head predicates).
    bool isSelfDependentRule(std::size_t i) const { return selfDependentRule[i] != 0; }

    // The rules of component c: exit rules first, then recursive rules.
    PROGRAM const& getComponentSubprogram(unsigned c) const { return subprograms[c]; }
    // Copies of the constraints assigned to component c (always empty with
    // DEPGRAPH_NO_CONSTRAINTS).
    std::vector<CONSTRAINT> const& getComponentConstraints(unsigned c) const { return componentConstraints[c]; }

    // The "--depgraph" report of this graph.
    void debug(std::ostream& out) const;

private:
    using ARC = ADJACENCY_LIST::ARC;

    unsigned registerNode(K const& atom);  // gives the atom's id a slot; returns the id
    void readAtomsFromRules(RULES const& rules);
    void buildGraph(RULES const& rules, std::vector<ARC>& arcs);
    void insertConstraintsIntoGraph(CONSTRAINTS const& constraints, std::vector<ARC>& arcs) const;
    void special_ordering(COMPONENT_FACTORY& factory);
    void computeAllComponentSubprograms(RULES const& rules);
    void computeAllComponentConstraints(CONSTRAINTS const& constraints);

    ADJACENCY_LIST adjacency;                     // per slot its successors in insertion order, duplicates kept
    bool predicateLevel = false;                  // flag DEPGRAPH_PREDICATE_LEVEL
    std::vector<K const*> nodes;                  // per slot its first occurrence, null for an empty slot
    bool allDependencies = false;                 // flag DEPGRAPH_ALL_DEPENDENCIES
    std::vector<std::uint8_t> selfDependentRule;  // per rule (by position)
    std::vector<PROGRAM> subprograms;             // per component its rules
    std::vector<std::vector<CONSTRAINT>> componentConstraints;  // per component its constraint copies
};

// The two graphs of the system; their code is compiled once, in the core.
extern template class DEPGRAPH<ATOM>;
extern template class DEPGRAPH<GATOM>;
