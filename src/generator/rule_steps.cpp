// The per-rule steps of propagation: deriving a rule's last open literal,
// satisfaction and the potential support it withdraws, the single rule
// that must support an atom, and the must-be-true head promotion.
#include "generator/model_generator.h"

namespace {

// A positive body literal over `value` is false; a negative one is false
// when its atom is true or must-be-true.
bool positiveFalse(std::int32_t value) { return value == TV_FALSE; }
bool negativeFalse(std::int32_t value) { return value == TV_MUST_BE_TRUE || value > TV_MUST_BE_TRUE + 1; }
bool trueOrMustBeTrue(std::int32_t value) { return value == TV_MUST_BE_TRUE || value > TV_MUST_BE_TRUE + 1; }

}  // namespace

bool MODEL_GENERATOR::Propagate_DeriveFromRule(GRULE const& record, GINTERPRET& I) {
    std::size_t r = indexOf(record);
    RULE_COUNTERS const& rule = ruleCounters[r];
    auto head = ruleAtoms.head(r);
    // The first positive (negative) body atom still undefined gets false
    // (must-be-true); backward derivations are not well-founded.
    auto derivePositiveBody = [&] {
        if (wellFoundedMode) return;
        for (unsigned b : ruleAtoms.posBody(r))
            if (I.isUndefined(GATOM(b))) {
                Propagate_Derive_False(GATOM(b), I);
                return;
            }
    };
    auto deriveNegativeBody = [&] {
        if (wellFoundedMode) return;
        for (unsigned b : ruleAtoms.negBody(r))
            if (I.isUndefined(GATOM(b))) {
                Propagate_Derive_MustBeTrue(GATOM(b), I);
                return;
            }
    };
    unsigned openPositive = unsigned{rule.undefinedPosBody} - rule.mbtPosBody;
    if (rule.mbtPosBody != 0) {
        // The body is true only up to must-be-true atoms: a head atom can
        // only become must-be-true.
        if (rule.undefinedHead == 1) {
            for (unsigned h : head)
                if (I.isUndefined(GATOM(h))) {
                    Propagate_Derive_MustBeTrue(GATOM(h), I);
                    break;
                }
            return true;
        }
        if (openPositive == 1) return derivePositiveBody(), true;
        if (rule.undefinedNegBody == 1) return deriveNegativeBody(), true;
        return false;
    }
    if (rule.undefinedHead == 1) {
        for (unsigned h : head) {
            std::int32_t value = I.values[h];
            if (value == TV_MUST_BE_TRUE) {
                deriveTrueFromMBT(h, I);
                countNonHCFTrue(h);
                break;
            }
            if (value == TV_UNDEFINED) {
                deriveTrueFromUndefined(h, I);
                countNonHCFTrue(h);
                break;
            }
        }
        return true;
    }
    if (rule.undefinedPosBody == 1) return derivePositiveBody(), true;
    if (rule.undefinedNegBody == 1) return deriveNegativeBody(), true;
    return false;  // every head atom false and the body true: violated
}

bool MODEL_GENERATOR::supportLoss(unsigned atom, GINTERPRET& I) {
    setSupport(atom, potentiallySupportingRules[atom] - 1);
    std::int32_t value = I.values[atom];
    if (gusActive && value != TV_FALSE) pushComponent(atomComponent[atom], atom);
    switch (potentiallySupportingRules[atom]) {
    case 0:
        if (value == TV_UNDEFINED) Propagate_Derive_False(GATOM(atom), I);
        return value != TV_MUST_BE_TRUE;
    case 1:
        return !trueOrMustBeTrue(value) || Propagate_OnePotentiallySupportingRule(GATOM(atom), I);
    case 2:
        if (value == TV_MUST_BE_TRUE) {
            bump(currentCounters.mbtIntroduced2);
            bump(currentCounters.mbtEliminated3);
        }
        return true;
    case 3:
        if (value == TV_MUST_BE_TRUE) bump(currentCounters.mbtIntroduced3);
        return true;
    default:
        return true;
    }
}

bool MODEL_GENERATOR::Propagate_RuleSatisfaction_AdjustPotentialSupport(GRULE& record, GATOM const* madeTrue,
                                                                        GINTERPRET& I) {
    std::size_t r = indexOf(record);
    RULE_COUNTERS& rule = ruleCounters[r];
    auto head = ruleAtoms.head(r);
    for (std::size_t position = 0; position < head.size(); ++position) {
        if (madeTrue && head[position] == madeTrue->index)
            setCounter(rule.supportedHead, static_cast<unsigned>(position + 1));
        else if (!supportLoss(head[position], I))
            return false;
    }
    return true;
}

bool MODEL_GENERATOR::Propagate_RuleBecomesSatisfiedByBody(GRULE& record, GINTERPRET& I) {
    std::size_t r = indexOf(record);
    RULE_COUNTERS& rule = ruleCounters[r];
    if (rule.satisfied != NOT_SATISFIED) {
        if (rule.satisfied == SATISFIED_BY_HEAD) setCounter(rule.satisfied, SATISFIED_BY_BOTH);
        if (rule.supportedHead != 0) {
            unsigned supported = ruleAtoms.head(r)[rule.supportedHead - 1u];
            setSupport(supported, potentiallySupportingRules[supported] - 1);
            if (gusActive) pushComponent(atomComponent[supported], supported);
            if (potentiallySupportingRules[supported] == 0) return false;
            setCounter(rule.supportedHead, 0);
        }
        return true;
    }
    if (rule.undefinedHead == 0 || openBody(rule) == 0) bump(currentCounters.satisfiedCritical);
    bump(currentCounters.satisfiedClauses);
    setCounter(rule.satisfied, SATISFIED_BY_BODY);
    for (unsigned h : ruleAtoms.head(r))
        if (!supportLoss(h, I)) return false;
    return true;
}

bool MODEL_GENERATOR::Propagate_OnePotentiallySupportingRule(GATOM const& atom, GINTERPRET& I) {
    unsigned a = atom.index;
    RULE_COUNTERS const* support = nullptr;
    std::size_t r = 0;
    for (std::uint32_t candidate : headRules[a]) {
        RULE_COUNTERS const& rule = ruleCounters[candidate];
        bool supports = rule.supportedHead == 0 ? rule.satisfied == NOT_SATISFIED
                                                : ruleAtoms.head(candidate)[rule.supportedHead - 1u] == a;
        if (supports) {
            support = &rule;
            r = candidate;
            break;
        }
    }
    if (!support) return true;
    if (support->mbtHead >= 2) return false;
    // The parts are read twice: found once (the derivations below write
    // values, which the compiler cannot tell from the atoms).
    auto head = ruleAtoms.head(r), positive = ruleAtoms.posBody(r), negative = ruleAtoms.negBody(r);
    for (unsigned b : positive)
        if (positiveFalse(I.values[b])) return false;
    for (unsigned b : negative)
        if (negativeFalse(I.values[b])) return false;
    // The rule must fire for a alone: every other head atom false, the
    // positive body true, the negative body false.
    for (unsigned h : head) {
        if (h == a) continue;
        std::int32_t value = I.values[h];
        if (trueOrMustBeTrue(value)) return false;
        if (value == TV_UNDEFINED) Propagate_Derive_False(GATOM(h), I);
    }
    for (unsigned b : positive)
        if (I.isUndefined(GATOM(b))) Propagate_Derive_MustBeTrue(GATOM(b), I);
    for (unsigned b : negative)
        if (I.isUndefined(GATOM(b))) Propagate_Derive_False(GATOM(b), I);
    return true;
}

bool MODEL_GENERATOR::promoteMustBeTrueHead(GRULE& record, GINTERPRET& I) {
    std::size_t r = indexOf(record);
    RULE_COUNTERS const& rule = ruleCounters[r];
    auto head = ruleAtoms.head(r);
    for (std::size_t i = 0; i < head.size(); ++i) {
        std::int32_t value = I.values[head[i]];
        if (value > TV_MUST_BE_TRUE + 1) return true;  // a true atom already satisfies the rule
        if (value != TV_MUST_BE_TRUE) continue;
        unsigned h = head[i];
        if (potentiallySupportingRules[h] == 1 && rule.mbtHead > 1) return false;
        for (std::size_t j = i + 1; j < head.size(); ++j)
            if (I.isTrue(GATOM(head[j]))) return true;
        deriveTrueFromMBT(h, I);
        countNonHCFTrue(h);
        markChosen(h);
        return true;
    }
    return true;
}
