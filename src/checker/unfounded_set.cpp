// The quick re-test of a kept unfounded set.
#include "checker/candidate_set.h"
#include "checker/model_checker.h"

namespace {

template <class SEQUENCE>
bool unfoundedOver(GATOMSET const& X, GINTERPRET const& I, SEQUENCE const& rules,
                   std::vector<GROUND_RULE const*>* blocked) {
    for (auto const& item : rules) {
        GROUND_RULE const& rule = ruleOf(item);
        if (!rule.head) continue;
        bool touches = false, trueOutside = false;
        for (GATOM a : *rule.head) {
            if (isMember(X, a))
                touches = true;
            else if (isTrueAtom(I, a))
                trueOutside = true;
        }
        if (!touches) continue;
        // A rule is blocked for X by a true head atom outside X or by a
        // body that cannot hold without X; one that is not supports X.
        if (!trueOutside && bodyHoldsOutside(rule, I, X)) return false;
        if (blocked) blocked->push_back(&rule);
    }
    return true;
}

}  // namespace

bool IsUnfoundedSet(GATOMSET const& X, GINTERPRET const& I, std::vector<GROUND_RULE> const& rules,
                    std::vector<GROUND_RULE const*>* relevant) {
    return unfoundedOver(X, I, rules, relevant);
}

bool IsUnfoundedSet(GATOMSET const& X, GINTERPRET const& I, std::vector<GROUND_RULE const*> const& relevant) {
    return unfoundedOver(X, I, relevant, nullptr);
}
