#pragma once
// The components of a dependency graph and their properties, independent of
// the atom kind of the graph. `DEPGRAPH` fills the partition once, while it
// is built; the properties are derived from it on first request and then
// kept, so a graph that is only walked never pays for them.
//
// Invariants once built: components are numbered 0 .. count-1 in
// dependency order; every node id below the slot count is either in exactly
// one component's member list (in increasing id order) or is an empty slot
// with component NO_COMPONENT.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "core/component_search.h"

// Per component its member node ids, all lists in one array.
class COMPONENT_LISTS {
public:
    COMPONENT_LISTS() = default;
    // Lists for `componentCount` components from a component number per
    // slot; slots with NO_COMPONENT are left out.
    COMPONENT_LISTS(unsigned componentCount, std::vector<unsigned> const& componentOf);

    unsigned size() const { return static_cast<unsigned>(start_.size() - 1); }
    std::span<unsigned const> operator[](unsigned c) const {
        return {members_.data() + start_[c], start_[c + 1] - start_[c]};
    }

    class iterator {
    public:
        iterator(COMPONENT_LISTS const* lists, unsigned c) : lists_(lists), c_(c) {}
        std::span<unsigned const> operator*() const { return (*lists_)[c_]; }
        iterator& operator++() {
            ++c_;
            return *this;
        }
        friend bool operator==(iterator const& a, iterator const& b) { return a.c_ == b.c_; }

    private:
        COMPONENT_LISTS const* lists_;
        unsigned c_;
    };
    iterator begin() const { return {this, 0}; }
    iterator end() const { return {this, size()}; }

private:
    std::vector<std::size_t> start_{0};  // members of c are members_[start_[c], start_[c+1])
    std::vector<unsigned> members_;      // all member lists, one after the other
};

class DEPGRAPH_COMPONENTS {
public:
    using EDGE = DEPENDENCY_EDGE;

    unsigned getComponentCount() const { return components.size(); }
    COMPONENT_LISTS const& getComponents() const { return components; }
    std::span<unsigned const> getComponentMembers(unsigned c) const { return components[c]; }

    // The component of node `id`; NO_COMPONENT beyond the slots or for an
    // empty slot.
    unsigned componentOf(unsigned id) const {
        return id < componentOfNode.size() ? componentOfNode[id] : NO_COMPONENT;
    }

    // The negative and head-head dependencies in recording order (per rule
    // its head-head pairs, then its negative edges). Made on request: it
    // holds every pair of head atoms of a rule.
    std::vector<EDGE> getEdges() const;

    // Fills the per-component flags "not stratified" and "disjunctive" from
    // the edges inside components. Called by the accessors that need them;
    // further calls do nothing.
    void computeSpecialEdges() const;

    // Per component c (c < getComponentCount()):
    bool hasSelfDependentRuleIn(unsigned c) const { return hasSelfDependentRule[c] != 0; }
    // Two or more members, or a rule of c whose head shares an atom (or,
    // at predicate level, a predicate) with its body.
    bool isCyclicComponent(unsigned c) const;
    bool isStratifiedComponent(unsigned c) const;    // no negative edge inside c
    bool isDisjunctiveComponent(unsigned c) const;   // a head-head edge inside c
    bool isHCFComponent(unsigned c) const;           // not both cyclic and disjunctive
    // No self-dependent rule in c, and not (two or more members and disjunctive).
    bool isStronglyHCFComponent(unsigned c) const;

    // Whole-graph answers, computed on first call and kept.
    bool isCyclic() const;       // some component is cyclic
    bool isHCF() const;          // every component is head-cycle-free
    bool isStronglyHCF() const;  // every component is strongly head-cycle-free

protected:
    DEPGRAPH_COMPONENTS() = default;

    // Head atoms of one rule with two or more: its atoms start at
    // `firstAtom` in `headAtoms` and end where the next group starts; its
    // pairs come before the negative edge `edgesBefore` in recording order.
    struct HEAD_GROUP {
        std::size_t firstAtom;
        std::size_t edgesBefore;
    };

    std::vector<EDGE> edges;                        // negative dependencies, in recording order
    std::vector<unsigned> headAtoms;                // node ids of the head groups, one group after the other
    std::vector<HEAD_GROUP> headGroups;             // in recording order
    std::vector<unsigned> componentOfNode;          // component per slot, NO_COMPONENT for an empty slot
    COMPONENT_LISTS components;                     // member lists per component
    std::vector<std::uint8_t> hasSelfDependentRule; // per component: a self-dependent rule has a head atom in it

private:
    mutable bool specialEdgesComputed = false;
    mutable std::vector<std::uint8_t> notStratified;  // per component: a negative edge inside it
    mutable std::vector<std::uint8_t> disjunctive;    // per component: a head-head edge inside it
    mutable int cyclicCache = -1;                     // isCyclic(): -1 not yet known, 0 false, 1 true
    mutable int hcfCache = -1;                        // isHCF(), likewise
    mutable int stronglyHcfCache = -1;                // isStronglyHCF(), likewise
};
