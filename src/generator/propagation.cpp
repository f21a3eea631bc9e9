// Propagation: the consequences of the truth values in the queue, drawn
// through the counters of the records on each atom's occurrence lists.
#include "generator/model_generator.h"

// Repeats rounds until nothing is queued. Each round drains the literal queue, then checks the
// queued components, then, if a weak constraint became violated, tries weak inference. Only weak
// inference can refill the queue at the end of a round, which is why the loop repeats.
bool MODEL_GENERATOR::Propagate(GINTERPRET& I) {
    for (;;) {
        // Only weakConstraintTest sets this flag, when a weak constraint becomes violated without
        // exceeding the bound; resetting it keeps the weak scan to rounds where the cost grew.
        weakInferencePending = false;
        while (!propagationQueue.empty()) {
            PROPAGATION_ITEM item = propagationQueue.take();
            bool consistent = true;
            switch (item.first) {
            case TV_FALSE: consistent = PropagateNegative(TLITERAL<GATOM>(item.second, false), I); break;
            case TV_MUST_BE_TRUE: consistent = PropagateMustBeTrue(item.second, I); break;
            case TV_TRUE_FROM_MBT: consistent = PropagatePositiveFromMustBeTrue(item.second, I); break;
            case TV_TRUE_FROM_UNDEFINED: consistent = PropagatePositiveFromUndefined(item.second, I); break;
            default: break;  // no step for any other value
            }
            // The first inconsistency drops everything still queued, so the next propagation
            // starts empty.
            if (!consistent) return failPropagation();
        }
        // Every queued component is checked before the atoms it made false
        // are propagated.
        while (gusActive && !componentQueue.empty()) {
            unsigned c = componentQueue.front();
            bool founded = computeGUS(c, I);
            // The byte is cleared as the component leaves the queue, keeping the rule
            // failPropagation relies on: only queued components have it set.
            componentQueued[c] = 0;
            componentQueue.pop_front();
            if (!founded) return failPropagation();
        }
        if (!wellFoundedMode && weakInferencePending) {
            // The scan only queues atoms: the cost and the bound stay, so
            // one gap serves every weak constraint.
            COST_GAP const gap = boundGap(I.cost);
            // If no level's heaviest weight can exceed the gap, no single weak constraint can, and
            // the whole scan is skipped.
            if (someWeightMayExceed(gap)) {
                for (std::size_t w = 0; w < weakConstraints.size(); ++w) {
                    OPEN_BODY const& open = weakConstraintCounters.open[w];
                    // Only violated-so-far weak constraints with exactly one open literal can be
                    // completed by inference.
                    if (weakConstraintCounters.satisfied[w] == NOT_SATISFIED &&
                        open.undefinedPosBody + open.undefinedNegBody == 1)
                        weakInference(w, I, gap);
                }
            }
        }
        if (propagationQueue.empty()) return true;
    }
}

bool MODEL_GENERATOR::failPropagation() {
    propagationQueue.clear();
    if (gusActive) {
        // Only queued components have their byte set.
        for (unsigned c : componentQueue) componentQueued[c] = 0;
        componentQueue.clear();
    }
    return false;
}

// ---- Shared steps over one occurrence list ----

bool MODEL_GENERATOR::bodiesBecameFalse(std::span<std::uint32_t const> list, GINTERPRET& I) {
    // Each listed rule now has a false body literal; the first failing rule stops the walk.
    for (std::uint32_t r : list)
        if (!Propagate_RuleBecomesSatisfiedByBody(rules[r], I)) return false;
    return true;
}

void MODEL_GENERATOR::satisfyConstraints(std::span<std::uint32_t const> constraintList,
                                         std::span<std::uint32_t const> weakList) {
    // Already satisfied constraints are skipped, so each constraint bumps the satisfied counters
    // once.
    std::uint16_t const* satisfied = constraintCounters.satisfied.data();
    for (std::uint32_t c : constraintList)
        if (satisfied[c] == NOT_SATISFIED) satisfyConstraint(c);
    for (std::uint32_t w : weakList)
        if (weakConstraintCounters.satisfied[w] == NOT_SATISFIED) satisfyWeakConstraint(w);
}

void MODEL_GENERATOR::countSupportedNonHCFHead(RULE_COUNTERS const& counters, GRULE const& rule) {
    // Counts a non-HCF rule satisfied by its head once no undefined body literal remains.
    if (counters.undefinedNegBody == 0 && counters.undefinedPosBody == 0 && !rule.isHCF)
        bump(currentCounters.supportedNonHcfHeads);
}

// `open` selects which undefined-body counter drops, positive or negative. An unsatisfied rule
// then either derives through Propagate_DeriveFromRule when `remaining` is at most 1, or promotes
// a must-be-true head when promotionDue says so. A head-satisfied rule only updates the
// supported-head count.
bool MODEL_GENERATOR::bodyLiteralsBecameTrue(std::span<std::uint32_t const> list, std::uint16_t RULE_COUNTERS::*open,
                                             GINTERPRET& I) {
    for (std::uint32_t r : list) {
        RULE_COUNTERS& rule = ruleCounters[r];
        if (rule.satisfied & SATISFIED_BY_BODY) continue;  // a false body literal: the counter is no longer kept
        setCounter(rule.*open, rule.*open - 1u);
        if (rule.satisfied == SATISFIED_BY_HEAD) {
            countSupportedNonHCFHead(rule, rules[r]);
        } else if (rule.satisfied == NOT_SATISFIED) {
            if (remaining(rule) <= 1) {
                if (!Propagate_DeriveFromRule(rules[r], I)) return false;
            } else if (promotionDue(rule)) {
                if (!promoteMustBeTrueHead(rules[r], I)) return false;
            }
            // Closed rules are counted only while unsatisfied, once the open body reaches zero.
            if (openBody(rule) == 0) bump(currentCounters.closedRules);
        }
    }
    return true;
}

bool MODEL_GENERATOR::constraintLiteralsBecameTrue(std::span<std::uint32_t const> constraintList,
                                                   std::span<std::uint32_t const> weakList,
                                                   std::uint16_t OPEN_BODY::*open, GINTERPRET& I) {
    for (std::uint32_t c : constraintList) {
        if (constraintCounters.satisfied[c] != NOT_SATISFIED) continue;
        OPEN_BODY& constraint = constraintCounters.open[c];
        setCounter(constraint.*open, constraint.*open - 1u);
        // constraintTest derives from the last open literal or reports a violation; a false result
        // ends the walk.
        if (!constraintTest(constraint, constraintAtoms, c, I)) return false;
    }
    for (std::uint32_t w : weakList) {
        if (weakConstraintCounters.satisfied[w] != NOT_SATISFIED) continue;
        OPEN_BODY& weak = weakConstraintCounters.open[w];
        setCounter(weak.*open, weak.*open - 1u);
        if (!weakConstraintTest(w, I)) return false;
    }
    return true;
}

// ---- The four steps ----

bool MODEL_GENERATOR::PropagateNegative(TLITERAL<GATOM> const& literal, GINTERPRET& I) {
    // A false atom: aggregate effects first, then rules and constraints with it in the positive
    // body become body-satisfied. It also closes one negative literal in the negative-body rules
    // and constraints, and drops one undefined head atom in each unsatisfied head rule.
    unsigned a = literal.atom.index;
    // The false-aggregate step's result is not checked here; only atoms inside aggregate sets can
    // fail at this point.
    if (aggregateAtom[a])
        PropagateFalseAggregate(literal.atom, I);
    else if (inAggregateSet[a] && !PropagateInAggregate(literal.atom, I, false))
        return false;
    if (!bodiesBecameFalse(posBodyRules[a], I)) return false;
    satisfyConstraints(posBodyConstraints[a], posBodyWeakConstraints[a]);
    if (!bodyLiteralsBecameTrue(negBodyRules[a], &RULE_COUNTERS::undefinedNegBody, I)) return false;
    for (std::uint32_t r : headRules[a]) {
        RULE_COUNTERS& rule = ruleCounters[r];
        if (rule.satisfied != NOT_SATISFIED) continue;
        setCounter(rule.undefinedHead, rule.undefinedHead - 1u);
        // With at most one remaining option, the rule must derive its last literal or the
        // propagation fails.
        if (remaining(rule) <= 1 && !Propagate_DeriveFromRule(rules[r], I)) return false;
        if (rule.undefinedHead == 0) bump(currentCounters.closedRules);
    }
    return constraintLiteralsBecameTrue(negBodyConstraints[a], negBodyWeakConstraints[a],
                                        &OPEN_BODY::undefinedNegBody, I);
}

// A must-be-true atom is not yet true. Rules raise their must-be-true counts instead of losing
// undefined ones, while negative occurrences already make bodies false.
bool MODEL_GENERATOR::PropagateMustBeTrue(GATOM const& atom, GINTERPRET& I) {
    unsigned a = atom.index;
    if (aggregateAtom[a])
        PropagateMustBeTrueAggregate(atom, I);
    else if (inAggregateSet[a] && !PropagateInAggregate(atom, I, true))
        return false;
    if (!bodiesBecameFalse(negBodyRules[a], I)) return false;
    satisfyConstraints(negBodyConstraints[a], negBodyWeakConstraints[a]);
    // When exactly one rule can still support the atom, Propagate_OnePotentiallySupportingRule
    // forces that rule.
    if (potentiallySupportingRules[a] == 1 && !Propagate_OnePotentiallySupportingRule(atom, I)) return false;
    for (std::uint32_t r : headRules[a]) {
        RULE_COUNTERS& rule = ruleCounters[r];
        if (rule.satisfied != NOT_SATISFIED) continue;
        // undefinedHead stays, since the atom may still turn out unsupported; only the
        // must-be-true head count grows.
        setCounter(rule.mbtHead, rule.mbtHead + 1u);
        if (promotionDue(rule) && !promoteMustBeTrueHead(rules[r], I)) return false;
    }
    for (std::uint32_t r : posBodyRules[a]) {
        RULE_COUNTERS& rule = ruleCounters[r];
        if (rule.satisfied != NOT_SATISFIED) continue;
        setCounter(rule.mbtPosBody, rule.mbtPosBody + 1u);
        if (remaining(rule) <= 1 && !Propagate_DeriveFromRule(rules[r], I)) return false;
        if (openBody(rule) == 0) bump(currentCounters.closedRules);
    }
    // Constraints and weak constraints count a must-be-true atom as true.
    return constraintLiteralsBecameTrue(posBodyConstraints[a], posBodyWeakConstraints[a],
                                        &OPEN_BODY::undefinedPosBody, I);
}

// Undefined straight to true does in one step what must-be-true and then true split in two:
// negative-body rules fail, head rules become satisfied, and positive occurrences close.
bool MODEL_GENERATOR::PropagatePositiveFromUndefined(GATOM const& atom, GINTERPRET& I) {
    unsigned a = atom.index;
    // Most atoms are in no aggregate set: no call at all for them.
    if (inAggregateSet[a] && !PropagateInAggregate(atom, I, true)) return false;
    if (!bodiesBecameFalse(negBodyRules[a], I)) return false;
    // Each head rule goes through headSatisfaction, which also adjusts the support of other head
    // atoms.
    for (std::uint32_t r : headRules[a])
        if (!headSatisfaction(rules[r], a, I)) return false;
    satisfyConstraints(negBodyConstraints[a], negBodyWeakConstraints[a]);
    if (potentiallySupportingRules[a] == 1 && !Propagate_OnePotentiallySupportingRule(atom, I)) return false;
    if (!bodyLiteralsBecameTrue(posBodyRules[a], &RULE_COUNTERS::undefinedPosBody, I)) return false;
    return constraintLiteralsBecameTrue(posBodyConstraints[a], posBodyWeakConstraints[a],
                                        &OPEN_BODY::undefinedPosBody, I);
}

bool MODEL_GENERATOR::PropagatePositiveFromMustBeTrue(GATOM const& atom, GINTERPRET& I) {
    // Aggregate sets, constraints and weak constraints already counted the
    // must-be-true atom as true; only the rules change.
    unsigned a = atom.index;
    for (std::uint32_t r : headRules[a])
        if (!headSatisfaction(rules[r], a, I)) return false;
    if (potentiallySupportingRules[a] == 1 && !Propagate_OnePotentiallySupportingRule(atom, I)) return false;
    // The atom leaves both the undefined and the must-be-true positive counts. mbtPosBody drops
    // only for still unsatisfied rules, the only ones where PropagateMustBeTrue raised it.
    for (std::uint32_t r : posBodyRules[a]) {
        RULE_COUNTERS& rule = ruleCounters[r];
        if (rule.satisfied & SATISFIED_BY_BODY) continue;
        setCounter(rule.undefinedPosBody, rule.undefinedPosBody - 1u);
        if (rule.satisfied == SATISFIED_BY_HEAD) {
            countSupportedNonHCFHead(rule, rules[r]);
        } else if (rule.satisfied == NOT_SATISFIED) {
            setCounter(rule.mbtPosBody, rule.mbtPosBody - 1u);
            if (remaining(rule) > 1) {
                if (promotionDue(rule) && !promoteMustBeTrueHead(rules[r], I)) return false;
            } else if (!Propagate_DeriveFromRule(rules[r], I)) {
                return false;
            }
        }
    }
    return true;
}

bool MODEL_GENERATOR::headSatisfaction(GRULE& record, unsigned atom, GINTERPRET& I) {
    RULE_COUNTERS& rule = countersOf(record);
    switch (rule.satisfied) {
    // A body-satisfied rule only records that its head is now true as well.
    case SATISFIED_BY_BODY:
        setCounter(rule.satisfied, SATISFIED_BY_BOTH);
        return true;
    case SATISFIED_BY_HEAD:
    case SATISFIED_BY_BOTH: {
        // supportedHead is a 1-based head position, and 0 means the rule supports no head atom.
        // Example: 2 names head(...)[1].
        if (rule.supportedHead == 0) return true;
        unsigned supported = ruleAtoms.head(indexOf(record))[rule.supportedHead - 1u];
        // The same atom twice in one head is one support, not a second
        // true head atom.
        if (supported == atom) return true;
        // A second true head atom means the rule no longer supports the first. That atom loses one
        // potential support, and its component is queued for the unfounded-set check. With no
        // support left, it cannot be true.
        setSupport(supported, potentiallySupportingRules[supported] - 1);
        if (gusActive) pushComponent(atomComponent[supported], supported);
        if (potentiallySupportingRules[supported] == 0) return false;
        setCounter(rule.supportedHead, 0);
        return true;
    }
    case NOT_SATISFIED: {
        // The critical count reads the state before the rule turns satisfied: no undefined head
        // atom left, or no open body literal.
        if (rule.undefinedHead == 0 || openBody(rule) == 0) bump(currentCounters.satisfiedCritical);
        bump(currentCounters.satisfiedClauses);
        setCounter(rule.satisfied, SATISFIED_BY_HEAD);
        countSupportedNonHCFHead(rule, record);
        GATOM madeTrue(atom);
        // The atom just made true is passed so the support adjustment knows which head atom
        // satisfied the rule.
        return Propagate_RuleSatisfaction_AdjustPotentialSupport(record, &madeTrue, I);
    }
    default:
        return true;
    }
}

void MODEL_GENERATOR::satisfyConstraint(std::size_t c) {
    // Callers call this only for unsatisfied constraints, so the two counters move once per
    // constraint.
    setCounter(constraintCounters.satisfied[c], SATISFIED_BY_BODY);
    bump(currentCounters.satisfiedClauses);
    bump(currentCounters.satisfiedCritical);
}

void MODEL_GENERATOR::satisfyWeakConstraint(std::size_t w) {
    setCounter(weakConstraintCounters.satisfied[w], SATISFIED_BY_BODY);
    unsigned level = weakLevel[w];
    COST& satisfiedWeight = currentCounters.satisfiedWeakCost;
    // Level L lands in entry L-1, so level 2 adds to entry 1; levels outside 1..count() add
    // nothing.
    if (level >= 1 && level <= satisfiedWeight.count())
        satisfiedWeight[level - 1] = addWeight(satisfiedWeight[level - 1], weakWeight[w]);
}

bool MODEL_GENERATOR::constraintTest(OPEN_BODY const& c, RECORD_LITERALS const& atoms,
                                     std::size_t index, GINTERPRET& I) {
    // Both counts are summed as unsigned. More than one open literal allows no conclusion.
    unsigned open = unsigned{c.undefinedPosBody} + c.undefinedNegBody;
    if (open > 1) return true;
    // One open positive literal must be false, or the constraint would hold. The first undefined
    // positive atom is made false, and well-founded mode derives nothing.
    if (c.undefinedPosBody == 1) {
        if (wellFoundedMode) return true;
        for (unsigned b : atoms.posBody(index))
            if (I.isUndefined(GATOM(b))) {
                Propagate_Derive_False(GATOM(b), I);
                break;
            }
        return true;
    }
    // One open negative literal: its atom must be true, so it is derived must-be-true.
    if (c.undefinedNegBody == 1) {
        if (wellFoundedMode) return true;
        for (unsigned b : atoms.negBody(index))
            if (I.isUndefined(GATOM(b))) {
                Propagate_Derive_MustBeTrue(GATOM(b), I);
                break;
            }
        return true;
    }
    return false;  // every literal true: the constraint is violated
}

bool MODEL_GENERATOR::exceedsBound(COST const& cost, unsigned level, int weight) const {
    // The strictness flag passed is the negation of acceptEqualCost.
    return boundGap(cost).exceeds(level, weight, !acceptEqualCost);
}

bool MODEL_GENERATOR::someWeightMayExceed(COST_GAP const& gap) const {
    // Exceeding only grows with the weight. Many levels cost more to check
    // than the scan they would save.
    if (heaviestWeakWeight.size() > 8) return true;
    for (auto const& [level, weight] : heaviestWeakWeight)
        if (gap.exceeds(level, weight, !acceptEqualCost)) return true;
    return false;
}

void MODEL_GENERATOR::weakInference(std::size_t w, GINTERPRET& I, COST_GAP const& gap) {
    // If this weight still fits the bound, nothing is derived.
    if (!gap.exceeds(weakLevel[w], weakWeight[w], !acceptEqualCost)) return;
    // The weight would not fit the bound: the last open literal must fail.
    if (weakConstraintCounters.open[w].undefinedPosBody == 1) {
        for (unsigned b : weakConstraintAtoms.posBody(w))
            if (I.isUndefined(GATOM(b))) {
                Propagate_Derive_False(GATOM(b), I);
                return;
            }
    } else {
        for (unsigned b : weakConstraintAtoms.negBody(w))
            if (I.isUndefined(GATOM(b))) {
                Propagate_Derive_MustBeTrue(GATOM(b), I);
                return;
            }
    }
}

bool MODEL_GENERATOR::weakConstraintTest(std::size_t w, GINTERPRET& I) {
    OPEN_BODY const& weak = weakConstraintCounters.open[w];
    unsigned open = unsigned{weak.undefinedPosBody} + weak.undefinedNegBody;
    // One open literal: weak inference may force it, except in well-founded mode.
    if (open == 1) {
        if (!wellFoundedMode) weakInference(w, I);
        return true;
    }
    if (open != 0) return true;
    // Violated: its weight joins the cost.
    unsigned level = weakLevel[w];
    // The violated weight is added at index level-1; levels outside the cost's range add nothing.
    if (level >= 1 && level <= I.cost.count()) {
        int& entry = I.cost[level - 1];
        // The old entry is trailed with its level when trailing is on, so backtracking can restore
        // it.
        if (I.trailing) I.costTrail.emplace_back(static_cast<std::int32_t>(level), static_cast<unsigned>(entry));
        entry = addWeight(entry, weakWeight[w]);
    }
    // A cost over the bound fails at once. Otherwise the flag makes Propagate rescan the weak
    // constraints, since the gap just shrank.
    if (exceedsBound(I.cost, 0, 0)) return false;
    weakInferencePending = true;
    return true;
}

void MODEL_GENERATOR::markChosen(unsigned atom) {
    // The list records every choice in order; the set, when present, mirrors it.
    if (chosenAtoms) chosenAtoms->add(GATOM(atom));
    chosenAtomList.push_back(GATOM(atom));
}

void MODEL_GENERATOR::unchooseSince(std::size_t length) {
    // Undoes choices from the newest back, so unchooseSince(3) on five choices removes the last
    // two.
    while (chosenAtomList.size() > length) {
        if (chosenAtoms) chosenAtoms->remove(chosenAtomList.back());
        chosenAtomList.pop_back();
    }
}
