/*
 * Builds per-component member lists by counting sort and derives component properties lazily.
 * computeSpecialEdges() fills the stratified and disjunctive flags once, from the edges and head
 * groups. The whole-graph queries cache their answers in tri-state fields, so the first call pays
 * and later ones read the cache. getEdges() rebuilds the full edge list, expanding each head group
 * into both directions of every atom pair.
 */
#include "core/component_properties.h"

COMPONENT_LISTS::COMPONENT_LISTS(unsigned componentCount, std::vector<unsigned> const& componentOf)
    : start_(static_cast<std::size_t>(componentCount) + 1, 0) {
    // Counts the members of c into start_[c+1], so the prefix sum below turns start_[c] into the
    // first slot of c: counts 2 and 3 give starts 0, 2 and 5.
    for (unsigned c : componentOf)
        if (c != NO_COMPONENT) ++start_[c + 1];
    for (unsigned c = 0; c < componentCount; ++c) start_[c + 1] += start_[c];
    members_.resize(start_[componentCount]);
    // Walking the slots in increasing id keeps every member list sorted.
    std::vector<std::size_t> fill(start_.begin(), start_.end() - 1);
    for (unsigned id = 0; id < componentOf.size(); ++id)
        if (componentOf[id] != NO_COMPONENT) members_[fill[componentOf[id]]++] = id;
}

void DEPGRAPH_COMPONENTS::computeSpecialEdges() const {
    if (specialEdgesComputed) return;
    notStratified.assign(getComponentCount(), 0);
    disjunctive.assign(getComponentCount(), 0);
    for (EDGE const& edge : edges) {
        unsigned c = componentOf(edge.from);
        // Only edges with both ends in the same component matter; an edge into another component
        // or into an empty slot can't make c unstratified or disjunctive.
        if (c == NO_COMPONENT || c != componentOf(edge.to)) continue;
        if (edge.kind == EDGE::NEGATIVE)
            notStratified[c] = 1;
        else if (edge.kind == EDGE::HEAD_HEAD)
            disjunctive[c] = 1;
    }
    // A head-head edge lies inside c when two atoms of one head are in c:
    // per group, the group that last met each component.
    std::vector<std::size_t> metBy(getComponentCount(), 0);
    for (std::size_t g = 0; g < headGroups.size(); ++g) {
        std::size_t end = g + 1 < headGroups.size() ? headGroups[g + 1].firstAtom : headAtoms.size();
        for (std::size_t i = headGroups[g].firstAtom; i < end; ++i) {
            unsigned c = componentOf(headAtoms[i]);
            if (c == NO_COMPONENT) continue;
            // metBy stores g+1 so that 0 means not yet met; a second atom of the same group in c
            // marks c disjunctive without building the pairs.
            if (metBy[c] == g + 1) disjunctive[c] = 1;
            metBy[c] = g + 1;
        }
    }
    specialEdgesComputed = true;
}

std::vector<DEPGRAPH_COMPONENTS::EDGE> DEPGRAPH_COMPONENTS::getEdges() const {
    std::vector<EDGE> all;
    std::size_t next = 0;  // next negative edge
    for (std::size_t g = 0; g < headGroups.size(); ++g) {
        // Negative edges recorded before this group's pairs come first, keeping recording order; a
        // group of k atoms adds k(k-1) edges, so 3 atoms add 6.
        for (; next < headGroups[g].edgesBefore; ++next) all.push_back(edges[next]);
        std::size_t end = g + 1 < headGroups.size() ? headGroups[g + 1].firstAtom : headAtoms.size();
        for (std::size_t hi = headGroups[g].firstAtom; hi < end; ++hi)
            for (std::size_t gi = hi + 1; gi < end; ++gi) {
                all.push_back({headAtoms[hi], headAtoms[gi], EDGE::HEAD_HEAD});
                all.push_back({headAtoms[gi], headAtoms[hi], EDGE::HEAD_HEAD});
            }
    }
    for (; next < edges.size(); ++next) all.push_back(edges[next]);
    return all;
}

bool DEPGRAPH_COMPONENTS::isCyclicComponent(unsigned c) const {
    return components[c].size() >= 2 || hasSelfDependentRule[c] != 0;
}

bool DEPGRAPH_COMPONENTS::isStratifiedComponent(unsigned c) const {
    computeSpecialEdges();
    return notStratified[c] == 0;
}

bool DEPGRAPH_COMPONENTS::isDisjunctiveComponent(unsigned c) const {
    computeSpecialEdges();
    return disjunctive[c] != 0;
}

bool DEPGRAPH_COMPONENTS::isHCFComponent(unsigned c) const {
    return !(isCyclicComponent(c) && isDisjunctiveComponent(c));
}

bool DEPGRAPH_COMPONENTS::isStronglyHCFComponent(unsigned c) const {
    return hasSelfDependentRule[c] == 0 && !(components[c].size() >= 2 && isDisjunctiveComponent(c));
}

namespace {

// Whether some component 0 .. count-1 has the property; stops at the first.
template <class PREDICATE>
bool someComponent(unsigned componentCount, PREDICATE has) {
    for (unsigned c = 0; c < componentCount; ++c)
        if (has(c)) return true;
    return false;
}

}  // namespace

bool DEPGRAPH_COMPONENTS::isCyclic() const {
    if (cyclicCache < 0)
        cyclicCache = someComponent(getComponentCount(), [this](unsigned c) { return isCyclicComponent(c); }) ? 1 : 0;
    return cyclicCache == 1;
}

bool DEPGRAPH_COMPONENTS::isHCF() const {
    if (hcfCache < 0)
        hcfCache = someComponent(getComponentCount(), [this](unsigned c) { return !isHCFComponent(c); }) ? 0 : 1;
    return hcfCache == 1;
}

bool DEPGRAPH_COMPONENTS::isStronglyHCF() const {
    if (stronglyHcfCache < 0)
        stronglyHcfCache =
            someComponent(getComponentCount(), [this](unsigned c) { return !isStronglyHCFComponent(c); }) ? 0 : 1;
    return stronglyHcfCache == 1;
}
