/*
 * Checks whether the true atoms of an interpretation are free of unfounded sets, in the mode that
 * OptionModelCheckMode selects in IsStable. Every mode fills a candidate set from the true atoms
 * and shrinks it by applying R until R answers false. What remains goes to ExecuteInnerMCAlgorithm
 * only where a head-cycle part needs it. Modes 0 and 9 work on the whole program, mode 1 works
 * component by component over the given graph, and mode 5 works over the components of a reduced
 * program's own graph. IsStable clears the found flag first and keeps the longest run in
 * global_worst_time.
 */
#include "checker/stability_check.h"

#include "checker/candidate_set.h"
#include "checker/checker_statistics.h"
#include "checker/model_checker.h"
#include "checker/reduction.h"
#include "core/internal_error.h"
#include "core/options.h"
#include "core/timer.h"

namespace {

// The generator always hands its graph over; a check that needs it and
// finds none cannot answer.
DEPGRAPH<GATOM> const& presentGraph(DEPGRAPH<GATOM> const* graph) {
    if (!graph) InternalError("model check");
    return *graph;
}

// How many members of X the graph has a component for.
unsigned countInComponents(DEPGRAPH<GATOM> const& graph, GATOMSET const& X) {
    // Example: X marks atoms 2, 5 and 7, and only 5 has no component, giving 2.
    unsigned count = 0;
    for (std::size_t a = 0; a < X.size(); ++a)
        count += X[a] && graph.componentOf(static_cast<unsigned>(a)) != NO_COMPONENT;
    return count;
}

bool needsInnerCheck(DEPGRAPH<GATOM> const& graph, unsigned c) {
    // Components that fail this test are decided by R alone.
    return graph.isCyclicComponent(c) && graph.isDisjunctiveComponent(c);
}

}  // namespace

bool IsUnfoundedFree_Monolithic(DEPGRAPH<GATOM> const* graph, std::vector<GROUND_RULE> const& rules,
                                GINTERPRET const& I, GATOMSET const& chosen, bool reduceFirst, unsigned method,
                                UNFOUNDED_SET_REPORT report) {
    GATOMSET X;
    unsigned count = fillStartingSet(I, X);
    if (reduceFirst) {
        // count tracks the atoms left in X, so 0 means every true atom is supported.
        while (R(rules, I, X, count)) {
        }
        if (count == 0) return true;
        // Atoms left in a head-cycle-free graph fail without an inner check.
        if (presentGraph(graph).isHCF()) return false;
    }
    std::vector<unsigned> members;
    collectMembers(X, members);
    return ExecuteInnerMCAlgorithm(rules, I, chosen, X, members, method, report);
}

bool IsComponentStable(DEPGRAPH<GATOM> const& graph, GINTERPRET const& I, GATOMSET const& chosen, unsigned c,
                       MCM_MODE method, UNFOUNDED_SET_REPORT report, GATOMSET& X) {
    std::span<unsigned const> atoms = graph.getComponentMembers(c);
    GROUND_PROGRAM const& program = graph.getComponentSubprogram(c);
    unsigned count = fillStartingSet(I, atoms, X);
    while (R(program, I, X, count)) {
    }
    bool passed = count == 0;
    if (!passed && needsInnerCheck(graph, c)) {
        std::vector<unsigned> members;
        collectMembers(X, atoms, members);
        passed = ExecuteInnerMCAlgorithm(program, I, chosen, X, members, method, report);
    }
    // Clears only this component's atoms, which keeps X all zero for the next call.
    removeAll(atoms, X);
    return passed;
}

bool IsReducedProgramStable(std::vector<GROUND_RULE> const& rules, GINTERPRET const& I, GATOMSET const& chosen,
                            UNFOUNDED_SET_REPORT report) {
    GATOMSET X;
    unsigned count = fillStartingSet(I, X);
    while (R(rules, I, X, count)) {
    }

    std::vector<GROUND_RULE> reduced;
    std::vector<GROUND_CONSTRAINT> noConstraints;  // the direct form yields none
    for (GROUND_RULE const& rule : rules) {
        RULE_FACTORY factory(reduced, noConstraints);
        addTransformedRule(rule, I, X, factory, false);
    }
    // With no reduced rule, the answer rests on R alone.
    if (reduced.empty()) return count == 0;

    DEPGRAPH<GATOM> graph(reduced, noConstraints, 0);
    if (graph.isHCF()) return false;

    // Every atom of a component is a candidate; one set serves all of them.
    GATOMSET Xc;
    std::vector<unsigned> members;
    unsigned total = 0;
    for (unsigned c = 0; c < graph.getComponentCount(); ++c) {
        std::span<unsigned const> atoms = graph.getComponentMembers(c);
        GROUND_PROGRAM const& program = graph.getComponentSubprogram(c);
        unsigned size = 0;
        for (unsigned a : atoms)
            if (a < Xc.size()) {
                Xc[a] = 1;
                ++size;
            }
        total += size;
        bool passed;
        if (needsInnerCheck(graph, c)) {
            collectMembers(Xc, atoms, members);
            passed = ExecuteInnerMCAlgorithm(program, I, chosen, Xc, members, MCM_SAT, report);
        } else {
            while (R(program, I, Xc, size)) {
            }
            passed = size == 0;
        }
        // Xc is emptied for each component so the next one starts from its own atoms only.
        removeAll(atoms, Xc);
        if (!passed) return false;
    }
    // An atom left in X that no reduced rule names has no support at all.
    return total >= count;
}

bool IsModelCheckMode(unsigned mode) { return mode == 0 || mode == 1 || mode == 5 || mode == 9; }

bool IsStable(GINTERPRET const& I, std::vector<GROUND_RULE> const& rules, bool headCycleFree,
              DEPGRAPH<GATOM>* graph, GATOMSET const& chosenAtoms, GATOMSET* unfoundedSet,
              bool* unfoundedSetFound) {
    UNFOUNDED_SET_REPORT report{unfoundedSet, unfoundedSetFound};
    if (unfoundedSetFound) *unfoundedSetFound = false;
    TIMER measurement;
    measurement.start();

    bool stable = true;
    switch (OptionModelCheckMode) {
    case 0: {
        // When headCycleFree is set, the short circuit never reads the graph, so a null graph is
        // accepted here.
        MCM_MODE method = headCycleFree || presentGraph(graph).isHCF() ? MCM_NONE : MCM_SAT;
        stable = IsUnfoundedFree_Monolithic(graph, rules, I, chosenAtoms, true, method, report);
        break;
    }
    case 1: {
        DEPGRAPH<GATOM> const& g = presentGraph(graph);
        GATOMSET X;
        // The loop stops at the first failing component.
        for (unsigned c = 0; c < g.getComponentCount() && stable; ++c)
            stable = IsComponentStable(g, I, chosenAtoms, c, MCM_SAT, report, X);
        // An atom that no rule names is in no component; if it is true,
        // nothing supports it.
        if (stable) stable = fillStartingSet(I, X) == countInComponents(g, X);
        break;
    }
    case 5:
        stable = IsReducedProgramStable(rules, I, chosenAtoms, report);
        break;
    case 9:
        stable = IsUnfoundedFree_Monolithic(graph, rules, I, chosenAtoms, false, MCM_SAT, report);
        break;
    default:
        InternalError("model check");
    }

    measurement.stop();
    keepLongest(global_worst_time, measurement);
    return stable;
}
