#include "checker/reduction.h"

#include "checker/candidate_set.h"

namespace {

template <class SEQUENCE>
bool reductionPass(SEQUENCE const& rules, GINTERPRET const& I, GATOMSET& X, unsigned& count) {
    bool removed = false;
    for (auto const& item : rules) {
        GROUND_RULE const& rule = ruleOf(item);
        if (!rule.head) continue;
        GROUND_HEAD const& head = *rule.head;
        bool bodyTested = false;
        // The true head atoms, looked at when the rule first meets X: the
        // first one, and whether a different one is true too. A head that
        // repeats an atom names it once: the repetition is no other atom.
        GATOM firstTrue;
        bool anyTrue = false, twoTrue = false;
        for (GATOM a : head) {
            if (!isMember(X, a)) continue;
            if (!bodyTested) {
                bodyTested = true;
                if (!bodyHoldsOutside(rule, I, X)) break;
                for (GATOM h : head) {
                    if (!isTrueAtom(I, h)) continue;
                    if (!anyTrue) {
                        firstTrue = h;
                        anyTrue = true;
                    } else if (h != firstTrue) {
                        twoTrue = true;
                    }
                }
            }
            if (!anyTrue || (!twoTrue && firstTrue == a)) {
                X[a.index] = 0;
                --count;
                removed = true;
            }
        }
    }
    return removed;
}

}  // namespace

bool R(GROUND_PROGRAM const& rules, GINTERPRET const& I, GATOMSET& X, unsigned& count) {
    return reductionPass(rules, I, X, count);
}

bool R(std::vector<GROUND_RULE> const& rules, GINTERPRET const& I, GATOMSET& X, unsigned& count) {
    return reductionPass(rules, I, X, count);
}
