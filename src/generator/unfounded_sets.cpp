// Unfounded-set propagation: in a cyclic, head-cycle-free component, the
// atoms without founded support are made false.
#include "generator/model_generator.h"

void MODEL_GENERATOR::pushComponent(unsigned component) {
    if (component == NO_COMPONENT || component >= componentQueued.size()) return;
    if (componentKind[component] != (CYCLIC | HCF) || componentQueued[component]) return;
    componentQueue.push_back(component);
    componentQueued[component] = 1;
}

bool MODEL_GENERATOR::computeGUS(unsigned const& component, GINTERPRET& I) {
    auto members = groundGraph->getComponentMembers(component);
    if (members.empty()) return true;
    std::vector<std::int32_t>& work = gusInterpretation.values;
    bool someNotFalse = false;
    for (unsigned x : members) {
        bool xFalse = I.isFalse(GATOM(x));
        if (xFalse) {
            work[x] = TV_FALSE;
        } else {
            if (work[x] == TV_MUST_BE_TRUE) --gusInterpretation.mustBeTrueCount;
            work[x] = TV_UNDEFINED;
            someNotFalse = true;
        }
        for (std::uint32_t r : headRules[x]) {
            GRULE& rule = rules[r];
            if (xFalse || work[x] == TV_TRUE_FROM_UNDEFINED) {
                rule.gusMark = false;
                continue;
            }
            if (rule.hasBody() && (rule.satisfied & SATISFIED_BY_BODY)) {
                rule.gusMark = false;
                continue;
            }
            auto head = ruleAtoms.head(r);
            if ((rule.satisfied & SATISFIED_BY_HEAD) || rule.mbtHead != 0) {
                // Satisfied (or about to be) by an atom outside the
                // component, the rule cannot support x.
                bool external = false;
                for (unsigned h : head)
                    external = external || (atomComponent[h] != component && I.isTrueOrMustBeTrue(GATOM(h)));
                if (external) {
                    rule.gusMark = false;
                    continue;
                }
            }
            std::int32_t waiting = 0;
            for (unsigned b : ruleAtoms.posBody(r))
                if (atomComponent[b] == component && !aggregateAtom[b]) ++waiting;
            rule.gusCount = waiting;
            rule.gusMark = waiting > 0;
            if (waiting == 0 && work[x] <= 3) {
                work[x] = TV_TRUE_FROM_UNDEFINED;
                gusQueue.push_back(x);
            }
        }
    }
    if (!someNotFalse) return true;
    return propagateGUS(component, I);
}

bool MODEL_GENERATOR::propagateGUS(unsigned const& component, GINTERPRET& I) {
    std::vector<std::int32_t>& work = gusInterpretation.values;
    while (!gusQueue.empty()) {
        unsigned y = gusQueue.take();
        // Only rules with a head atom other than y in y's component.
        for (std::uint32_t r : posBodyRules.front(y)) {
            GRULE& rule = rules[r];
            if (!rule.gusMark || rule.gusCount <= 0) continue;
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
    for (unsigned x : groundGraph->getComponentMembers(component)) {
        if (work[x] != TV_UNDEFINED || aggregateAtom[x]) continue;
        std::int32_t value = I.values[x];
        if (value == TV_MUST_BE_TRUE || value > TV_MUST_BE_TRUE + 1) return false;
        if (value == TV_UNDEFINED) Propagate_Derive_False(GATOM(x), I);
    }
    return true;
}
