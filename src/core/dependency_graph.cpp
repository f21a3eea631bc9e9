#include "core/dependency_graph.h"

#include <algorithm>
#include <type_traits>

#include "core/aggregate.h"
#include "core/internal_error.h"

namespace {

// The atom that stands for `atom` in a graph over predicates: an aggregate
// atom is represented by the first atom of its conjunction (the atom itself
// when the aggregate has none).
ATOM const& graphAtom(ATOM const& atom) {
    if (atom.isAggregate()) {
        AGGREGATEATOM const* aggregate = atom.getAggregate();
        AGGREGATEFUNCTION const* function = aggregate ? aggregate->getFunction() : nullptr;
        ATOM const* first = function ? function->getAuxAtom() : nullptr;
        if (first) return *first;
    }
    return atom;
}

// A ground atom not in the table (only hand-built graphs have those) counts
// as an ordinary atom.
bool isAggregateAtom(GATOM atom) { return atom.index < GATOM::count() && atom.getAtom().isAggregate(); }
bool isAggregateAtom(ATOM const& atom) { return atom.isAggregate(); }

// The ground set of an aggregate ground atom; null for any other atom.
AGGREGATESET const* groundSetOf(GATOM atom) {
    if (!isAggregateAtom(atom)) return nullptr;
    AGGREGATEATOM const* aggregate = atom.getAtom().getAggregate();
    AGGREGATEFUNCTION const* function = aggregate ? aggregate->getFunction() : nullptr;
    return function ? &function->getGroundSet() : nullptr;
}

template <class K>
constexpr bool IS_GROUND = std::is_same_v<K, GATOM>;

}  // namespace

template <class K, class CONSTRAINTS, class PROGRAM>
unsigned DEPGRAPH<K, CONSTRAINTS, PROGRAM>::nodeIdOf(K const& atom) {
    if constexpr (IS_GROUND<K>)
        return atom.index;
    else
        return graphAtom(atom).getPredicate();
}

template <class K, class CONSTRAINTS, class PROGRAM>
DEPGRAPH<K, CONSTRAINTS, PROGRAM>::DEPGRAPH(RULES const& rules, CONSTRAINTS const& constraints, unsigned long flags)
    : predicateLevel((flags & DEPGRAPH_PREDICATE_LEVEL) != 0), allDependencies((flags & DEPGRAPH_ALL_DEPENDENCIES) != 0) {
    readAtomsFromRules(rules);
    {
        std::vector<ARC> arcs;
        buildGraph(rules, arcs);
        if (flags & DEPGRAPH_TIE_CONSTRAINTS) insertConstraintsIntoGraph(constraints, arcs);
        adjacency = ADJACENCY_LIST(getNodeCount(), arcs);
    }

    unsigned nodeCount = getNodeCount();
    auto present = std::make_unique<bool[]>(nodeCount);
    for (unsigned id = 0; id < nodeCount; ++id) present[id] = nodes[id] != nullptr;

    COMPONENT_FACTORY factory = findOrderedComponents(adjacency, present.get());
    if ((flags & DEPGRAPH_SPECIAL_ORDERING) && factory.componentCount > 0) special_ordering(factory);
    componentOfNode = std::move(factory.componentOf);
    components = COMPONENT_LISTS(factory.componentCount, componentOfNode);

    computeAllComponentSubprograms(rules);
    componentConstraints.resize(getComponentCount());
    if (!(flags & DEPGRAPH_NO_CONSTRAINTS)) computeAllComponentConstraints(constraints);
}

template <class K, class CONSTRAINTS, class PROGRAM>
DEPGRAPH<K, CONSTRAINTS, PROGRAM>::~DEPGRAPH() = default;

template <class K, class CONSTRAINTS, class PROGRAM>
unsigned DEPGRAPH<K, CONSTRAINTS, PROGRAM>::registerNode(K const& atom) {
    unsigned id = nodeIdOf(atom);
    // The slot count must fit an unsigned, and NO_COMPONENT must never be an id.
    if (id == NO_COMPONENT) InternalError("DEPGRAPH node id");
    if (id >= nodes.size()) nodes.resize(static_cast<std::size_t>(id) + 1, nullptr);
    if (nodes[id] == nullptr) nodes[id] = &atom;
    return id;
}

template <class K, class CONSTRAINTS, class PROGRAM>
void DEPGRAPH<K, CONSTRAINTS, PROGRAM>::readAtomsFromRules(RULES const& rules) {
    for (RULE const& rule : rules) {
        if (rule.head)
            for (K const& atom : *rule.head) registerNode(atom);
        if (rule.body)
            for (LITERAL const& literal : *rule.body) registerNode(literal.atom);
    }
}

template <class K, class CONSTRAINTS, class PROGRAM>
void DEPGRAPH<K, CONSTRAINTS, PROGRAM>::buildGraph(RULES const& rules, std::vector<ARC>& arcs) {
    // Whether body atom `b` makes a rule with head atom `h` self-dependent.
    auto selfDependent = [this](K const& b, K const& h) {
        if constexpr (IS_GROUND<K>)
            return predicateLevel || b == h;
        else
            return predicateLevel ? nodeIdOf(b) == nodeIdOf(h) : ATOM::compare(graphAtom(b), graphAtom(h)) == 0;
    };

    selfDependentRule.assign(rules.size(), 0);
    for (std::size_t i = 0; i < rules.size(); ++i) {
        RULE const& rule = rules[i];
        if (!rule.head) continue;  // nothing depends on a rule without head
        auto const& head = *rule.head;

        // The head-head pairs are kept as the rule's group of head atoms:
        // a head of n atoms costs n, not n squared (only bit 4, which puts
        // every pair into the adjacency lists, pays for the pairs).
        if (head.size() >= 2) {
            headGroups.push_back({headAtoms.size(), edges.size()});
            for (K const& atom : head) headAtoms.push_back(registerNode(atom));
            if (allDependencies)
                for (std::size_t hi = 0; hi < head.size(); ++hi)
                    for (std::size_t gi = hi + 1; gi < head.size(); ++gi) {
                        unsigned h = nodeIdOf(head[hi]);
                        unsigned g = nodeIdOf(head[gi]);
                        arcs.emplace_back(g, h);
                        arcs.emplace_back(h, g);
                    }
        }

        if (!rule.body) continue;
        for (LITERAL const& literal : *rule.body) {
            unsigned l = nodeIdOf(literal.atom);
            bool joins = !literal.negative || allDependencies;
            AGGREGATESET const* groundSet = nullptr;  // the aggregate depends on every atom of it
            if constexpr (IS_GROUND<K>)
                groundSet = groundSetOf(literal.atom);
            else
                joins = joins || isAggregateAtom(literal.atom);
            for (K const& headAtom : head) {
                unsigned h = nodeIdOf(headAtom);
                if (selfDependent(literal.atom, headAtom)) selfDependentRule[i] = 1;
                if (joins) arcs.emplace_back(l, h);
                if (literal.negative) edges.push_back({l, h, EDGE::NEGATIVE});
                if constexpr (IS_GROUND<K>) {
                    if (groundSet)
                        for (AGGREGATEELEMENT const& element : *groundSet)
                            arcs.emplace_back(registerNode(element.second), l);
                }
            }
        }
    }
}

template <class K, class CONSTRAINTS, class PROGRAM>
void DEPGRAPH<K, CONSTRAINTS, PROGRAM>::insertConstraintsIntoGraph(CONSTRAINTS const& constraints,
                                                                   std::vector<ARC>& arcs) const {
    for (CONSTRAINT const& constraint : constraints) {
        bool anchored = false;
        unsigned anchor = 0;
        for (LITERAL const& literal : constraint.body) {
            unsigned x = nodeIdOf(literal.atom);
            if (getNode(x) == nullptr) continue;
            if (!anchored) {
                anchored = true;
                anchor = x;
                continue;
            }
            arcs.emplace_back(anchor, x);
            arcs.emplace_back(x, anchor);
        }
    }
}

template <class K, class CONSTRAINTS, class PROGRAM>
void DEPGRAPH<K, CONSTRAINTS, PROGRAM>::special_ordering(COMPONENT_FACTORY& factory) {
    orderByNegativeDependencies(factory, edges);
}

template <class K, class CONSTRAINTS, class PROGRAM>
void DEPGRAPH<K, CONSTRAINTS, PROGRAM>::computeAllComponentSubprograms(RULES const& rules) {
    unsigned count = getComponentCount();
    hasSelfDependentRule.assign(count, 0);
    subprograms.assign(count, PROGRAM());

    // One entry per (rule, head component), in rule order. Exit rules are
    // added first and recursive rules after them, so neither insertion
    // shifts earlier entries.
    struct ENTRY {
        std::size_t rule;
        unsigned component;
        bool recursive;
    };
    std::vector<ENTRY> entries;
    entries.reserve(rules.size());
    std::vector<std::uint8_t> mark(count, 0);  // per component: a positive body literal of the rule is in it
    std::vector<unsigned> headComponents;      // of the current rule, in first-occurrence order

    for (std::size_t i = 0; i < rules.size(); ++i) {
        RULE const& rule = rules[i];
        if (!rule.head) continue;
        headComponents.clear();
        for (K const& atom : *rule.head) {
            unsigned c = componentOfNode[nodeIdOf(atom)];
            if (selfDependentRule[i]) hasSelfDependentRule[c] = 1;
            if (std::find(headComponents.begin(), headComponents.end(), c) == headComponents.end())
                headComponents.push_back(c);
            mark[c] = 0;
        }
        if (rule.body)
            for (auto literal = rule.body->begin(); literal != rule.body->pos_end(); ++literal)
                if (!isAggregateAtom(literal->atom)) mark[componentOfNode[nodeIdOf(literal->atom)]] = 1;
        for (unsigned c : headComponents) entries.push_back({i, c, mark[c] != 0});
    }

    for (ENTRY const& entry : entries)
        if (!entry.recursive) subprograms[entry.component].addExit(&rules[entry.rule]);
    for (ENTRY const& entry : entries)
        if (entry.recursive) subprograms[entry.component].addRecursive(&rules[entry.rule]);
}

template <class K, class CONSTRAINTS, class PROGRAM>
void DEPGRAPH<K, CONSTRAINTS, PROGRAM>::computeAllComponentConstraints(CONSTRAINTS const& constraints) {
    if (getComponentCount() == 0) return;
    for (CONSTRAINT const& constraint : constraints) {
        // The constraint goes to the highest component among its literals,
        // unless a positive literal has no node: such a body can never hold
        // through the rules of any component.
        unsigned highest = NO_COMPONENT;
        bool assignable = true;
        for (LITERAL const& literal : constraint.body) {
            unsigned c = componentOf(nodeIdOf(literal.atom));
            if (c != NO_COMPONENT) {
                if (highest == NO_COMPONENT || c > highest) highest = c;
            } else if (!literal.negative) {
                assignable = false;
                break;
            }
        }
        if (assignable && highest != NO_COMPONENT) componentConstraints[highest].push_back(constraint);
    }
}

template class DEPGRAPH<ATOM>;
template class DEPGRAPH<GATOM>;
