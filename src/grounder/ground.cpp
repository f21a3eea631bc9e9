// The component loop: exit rules once, recursive rules by semi-naive
// iterations, then simplification, constraints and weak constraints.
//
// Between iterations the argument indices follow the increment and the
// dictionary drops what the merge into I made stale. The index upkeep
// visits only the index objects that exist, so a program whose argument
// choice makes none (kaldro-c, kaldro-d) keeps up its dictionary alone.
#include <utility>

#include "core/options.h"
#include "grounder/grounding.h"
#include "grounder/selectivity_dictionary.h"

// One rule of component c with its checks; false when grounding must stop.
bool GROUNDING::groundComponentRule(NG_RULE const& rule, bool exit, unsigned iteration, unsigned c, bool& changed,
                                    bool& error) {
    if (hasUnstratifiedAggregates(rule, c)) {
        error = true;
        cleanMemory();
        return false;
    }
    unsigned component = c;
    if (isAlreadyInstantiated(rule, component)) return true;
    if (OptionStatsGrounding) {
        traceClause(rule);
        timer[TIMER_CLAUSE_GROUNDING].start();
    }
    InstantiateRule(rule, exit, changed, Delta.get(), NF.get(), sizeInDelta.get(), sizeInNF.get(), iteration, c);
    stopTimerGroundingRule();
    return !failedInstantiation(rule, error);
}

bool GROUNDING::Ground(bool& error) {
    bool changed = false;
    for (unsigned c = 0; c < depGraph->getComponentCount(); ++c) {
        // Both increments start empty.
        emptyInterpretation(*Delta, deltaPredicates);
        deltaPredicates.clear();
        emptyInterpretation(*NF, nfPredicates);
        for (unsigned p : nfPredicates) inNFList[p] = 0;
        nfPredicates.clear();

        TPROGRAM<NG_RULE> const& program = depGraph->getComponentSubprogram(c);

        // Exit rules.
        for (auto rule = program.begin(); rule != program.exit_end(); ++rule)
            if (!groundComponentRule(**rule, true, 1, c, changed, error)) return false;

        // Semi-naive iterations; at least one, which moves the exit
        // rules' results through Delta into I.
        unsigned iteration = 0;
        do {
            changed = false;
            std::swap(Delta, NF);
            ++derived.pass;
            std::swap(sizeInDelta, sizeInNF);
            for (unsigned p : nfPredicates) inNFList[p] = 0;
            std::swap(deltaPredicates, nfPredicates);
            refreshDeltaIndices();
            emptyInterpretation(*NF, nfPredicates);
            nfPredicates.clear();

            for (auto rule = program.recursive_begin(); rule != program.end(); ++rule)
                if (!groundComponentRule(**rule, false, iteration, c, changed, error)) return false;

            UpdateI(*Delta, sizeInDelta.get(), indices);
            derived.merged = derived.pass - 1;
            clearDeltaIndices();
            dictionary->resetNotComplete(complete.get());
            ++iteration;
        } while (changed);

        // The component's extensions are final.
        for (unsigned p : depGraph->getComponentMembers(c)) complete[p] = true;
    }

    // Post-processing.
    timer[TIMER_POSTPROCESSING].start();
    if (I.positive.countAtoms() != 0) SimplifyGroundIDB();
    dictionary->clear();
    timer[TIMER_POSTPROCESSING].stop();

    // The constraints rebuild the indices they need.
    timer[TIMER_CONSTRAINTS].start();
    dropIndices();

    // Constraints.
    for (NG_CONSTRAINT const& constraint : Constraints) {
        if (ignoreConstraint(constraint)) continue;
        if (OptionStatsGrounding) {
            traceClause(constraint);
            timer[TIMER_CLAUSE_GROUNDING].start();
        }
        InstantiateConstraint(constraint, 1);
        stopTimerGroundingRule();
        if (failedInstantiation(constraint, error)) {
            timer[TIMER_CONSTRAINTS].stop();
            return false;
        }
    }
    timer[TIMER_CONSTRAINTS].stop();

    // Weak constraints.
    for (NG_WEAKCONSTRAINT const& weakConstraint : WConstraints) {
        if (OptionStatsGrounding) {
            traceClause(weakConstraint);
            timer[TIMER_CLAUSE_GROUNDING].start();
        }
        InstantiateWeakConstraint(weakConstraint, 1);
        stopTimerGroundingRule();
        if (failedInstantiation(weakConstraint, error)) return false;
    }

    cleanMemory();
    return true;
}
