// Unfounded-set propagation: in a cyclic, head-cycle-free component, the
// atoms without founded support are made false.
#include "generator/invariant_checks.h"
#include "generator/model_generator.h"

// Finds the atoms of a cyclic, head-cycle-free component that no rule can found, and makes them
// false. pushComponent records a support change with foundedSources and queues the component once;
// computeGUS then gathers the unfounded members, either incrementally through foundedSources or
// from scratch, and falsifies them. The from-scratch path uses gusInterpretation.values as
// scratch, marking founded members TV_TRUE_FROM_UNDEFINED, and uses each rule's gusMark and
// gusCount to track its positive body atoms in the component that are not yet founded.
void MODEL_GENERATOR::pushComponent(unsigned component, unsigned atom) {
    if (component == NO_COMPONENT || component >= componentQueued.size()) return;
    if (componentKind[component] != (CYCLIC | HCF)) return;
    foundedSources.supportChanged(component, atom);
    // foundedSources hears of every change, even for a component already queued; componentQueued
    // only keeps duplicates out of componentQueue.
    if (componentQueued[component]) return;
    componentQueue.push_back(component);
    componentQueued[component] = 1;
}

bool MODEL_GENERATOR::computeGUS(unsigned const& component, GINTERPRET& I) {
    std::vector<unsigned>& unfounded = foundedSources.unfounded;
    unfounded.clear();
    bool incremental = false;
    if (incrementalGUS) {
        // Ranks only grow; long before they could wrap around, every
        // component starts over as at its first check.
        if (!foundedSources.sized(atomComponent.size(), rules.size(), groundGraph->getComponentCount()) ||
            foundedSources.lastRank > FOUNDED_SOURCES::RANK_LIMIT)
            foundedSources.reset(atomComponent.size(), rules.size(), groundGraph->getComponentCount());
        incremental = incrementalComponent(component);
    }
    if (incremental) {
        findUnfoundedIncrementally(component, I);
        if constexpr (INVARIANT_CHECKS) checkUnfounded(component, I);
    } else {
        findUnfoundedFromScratch(component, I, unfounded);
    }
    // In member order, up to the first that cannot be false.
    bool consistent = true;
    for (unsigned x : unfounded) {
        if (!falsifyUnfounded(x, I)) {
            consistent = false;
            break;
        }
    }
    unfounded.clear();
    return consistent;
}

bool MODEL_GENERATOR::falsifyUnfounded(unsigned atom, GINTERPRET& I) {
    std::int32_t value = I.values[atom];
    // A true or must-be-true atom cannot be unfounded, so the interpretation is inconsistent; an
    // atom already false needs nothing more.
    if (value == TV_MUST_BE_TRUE || value > TV_MUST_BE_TRUE + 1) return false;
    if (value == TV_UNDEFINED) Propagate_Derive_False(GATOM(atom), I);
    return true;
}

void MODEL_GENERATOR::findUnfoundedFromScratch(unsigned component, GINTERPRET const& I,
                                               std::vector<unsigned>& unfounded) {
    auto members = groundGraph->getComponentMembers(component);
    std::vector<std::int32_t>& work = gusInterpretation.values;
    bool someNotFalse = false;
    for (unsigned x : members) {
        bool xFalse = I.isFalse(GATOM(x));
        if (xFalse) {
            work[x] = TV_FALSE;
        } else {
            // Clearing a must-be-true scratch value lowers mustBeTrueCount, so the scratch count
            // stays in step with the scratch values.
            if (work[x] == TV_MUST_BE_TRUE) --gusInterpretation.mustBeTrueCount;
            work[x] = TV_UNDEFINED;
            someNotFalse = true;
        }
        for (std::uint32_t r : headRules[x]) {
            GRULE& rule = rules[r];
            // A rule with a false head atom, or one whose head atom is already founded, takes no
            // part in the fixpoint because its gusMark is cleared.
            if (xFalse || work[x] == TV_TRUE_FROM_UNDEFINED) {
                rule.gusMark = false;
                continue;
            }
            if (!gusRuleCanFound(r, component, I)) {
                rule.gusMark = false;
                continue;
            }
            std::int32_t waiting = 0;
            for (unsigned b : ruleAtoms.posBody(r))
                if (atomComponent[b] == component && !aggregateAtom[b]) ++waiting;
            rule.gusCount = waiting;
            rule.gusMark = waiting > 0;
            // A rule with no positive body atom in this component founds x at once, and x is
            // queued to found others.
            if (waiting == 0 && work[x] <= 3) {
                work[x] = TV_TRUE_FROM_UNDEFINED;
                gusQueue.push_back(x);
            }
        }
    }
    // When every member is false, nothing can be unfounded and the list stays empty.
    if (!someNotFalse) return;
    // The least fixpoint: a rule founds its head atom in the component once
    // its last positive body atom there is founded.
    while (!gusQueue.empty()) {
        unsigned y = gusQueue.take();
        // Only rules with a head atom other than y in y's component.
        for (std::uint32_t r : posBodyRules.front(y)) {
            GRULE& rule = rules[r];
            if (!rule.gusMark || rule.gusCount <= 0) continue;
            // For example, a rule with gusCount 2 reaches 0 when its second body atom in the
            // component comes off the queue. It then founds only its first head atom in the
            // component.
            if (--rule.gusCount != 0) continue;
            for (unsigned h : ruleAtoms.head(r)) {
                if (atomComponent[h] != component) continue;
                if (work[h] <= 3) {
                    work[h] = TV_TRUE_FROM_UNDEFINED;
                    gusQueue.push_back(h);
                }
                break;
            }
        }
    }
    // Members still undefined in the scratch values were never founded; aggregate atoms are left
    // out.
    for (unsigned x : members)
        if (work[x] == TV_UNDEFINED && !aggregateAtom[x]) unfounded.push_back(x);
}
