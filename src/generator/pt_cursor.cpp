/*
 * Steps through the ground rules in index order looking for possibly-true literals (PTs):
 * undefined head atoms, or undefined negative body literals, of an unsatisfied rule whose positive
 * body has no undefined atom. findPT checks one rule, nextInRule advances within it, and
 * findFollowing continues to later rules and wraps through findFirst. The cursor fields are shared
 * state, so nextInRule and literal rely on a find that returned true.
 */
#include "generator/pt_cursor.h"

#include "core/options.h"

bool MODEL_GENERATOR::PT::findPT(std::size_t rule) {
    current = rule;
    noPT = true;
    RULE_COUNTERS const& r = generator->ruleCounters[rule];
    // Only a rule still unsatisfied with no undefined positive body atom yields a PT; noPT stays
    // set otherwise.
    if (r.satisfied != NOT_SATISFIED || r.undefinedPosBody != 0) return false;
    // With "--negpts" the negative body comes first while it is open.
    if ((OptionUseOldPTs || generator->negativePTFallback) && r.undefinedNegBody != 0) {
        auto negative = generator->ruleAtoms.negBody(rule);
        for (std::size_t i = 0; i < negative.size(); ++i)
            if (interpretation->isUndefined(GATOM(negative[i]))) {
                positive = false;
                bodyLiteral = i;
                noPT = false;
                return true;
            }
        return false;
    }
    auto head = generator->ruleAtoms.head(rule);
    for (std::size_t i = 0; i < head.size(); ++i)
        if (interpretation->isUndefined(GATOM(head[i]))) {
            positive = true;
            headAtom = i;
            noPT = false;
            return true;
        }
    return false;
}

bool MODEL_GENERATOR::PT::nextInRule() {
    if (noPT) return false;
    auto atoms = positive ? generator->ruleAtoms.head(current) : generator->ruleAtoms.negBody(current);
    // A reference, so advancing updates the position field of the PT's kind.
    std::size_t& position = positive ? headAtom : bodyLiteral;
    for (std::size_t i = position + 1; i < atoms.size(); ++i)
        if (interpretation->isUndefined(GATOM(atoms[i]))) {
            position = i;
            return true;
        }
    // Once the rule is exhausted, noPT makes later calls return false until a new find.
    noPT = true;
    return false;
}

bool MODEL_GENERATOR::PT::findFollowing() {
    std::size_t count = generator->rules.size();
    for (std::size_t r = current + 1; r < count; ++r)
        if (findPT(r)) return true;
    // The wrap starts again at rule 0, so rules up to and including the current one are checked
    // once more.
    return findFirst();
}

bool MODEL_GENERATOR::PT::findFirst() {
    for (std::size_t r = 0; r < generator->rules.size(); ++r)
        if (findPT(r)) return true;
    noPT = true;
    return false;
}

TLITERAL<GATOM> MODEL_GENERATOR::PT::literal() const {
    // A head PT carries the flag false and a negative-body PT true, following `positive`.
    if (positive) return TLITERAL<GATOM>(GATOM(generator->ruleAtoms.head(current)[headAtom]), false);
    return TLITERAL<GATOM>(GATOM(generator->ruleAtoms.negBody(current)[bodyLiteral]), true);
}
