// Instantiation of one rule, constraint or weak constraint: order the body,
// prepare the argument indices, run the join.
#include "grounder/backjumping.h"
#include "grounder/grounding.h"
#include "grounder/ordered_body.h"

void GROUNDING::InstantiateRule(NG_RULE const& rule, bool exit, bool& changed, INTERPRET* increment,
                                INTERPRET* nextIncrement, unsigned* sizeInIncrement, unsigned* sizeInNext,
                                unsigned iteration, unsigned component) {
    // Without a body the head is added as it stands, with no join.
    if (!rule.body) {
        AddToGroundIDB(rule, changed, increment, nextIncrement, sizeInNext, component);
        return;
    }
    // A positive literal over a predicate with neither facts nor rules has
    // no instance.
    for (auto literal = rule.body->begin(); literal != rule.body->pos_end(); ++literal)
        if (literal->atom.getType() == PREDICATE_NAMES::TYPE_UNKNOWN) return;

    // The increment counts feed the ranges of recursive literals. With exit set, no literal reads
    // the increment, so there is a single variant.
    OrderedBody body(*rule.body, sizeInI.get(), sizeInIncrement, complete.get(), certain.get(), exit, iteration,
                     increment);
    // The grounder's status becomes 2 and nothing is grounded when an aggregate literal cannot be
    // evaluated.
    if (body.invalidAggregate()) {
        status = 2;
        return;
    }
    // Empty variants are skipped. An exit rule has only this one, and atEnd stops when no later
    // variant exists. Reorder moves the increment-only role to the next recursive literal.
    while (body.noGround()) {
        if (exit || body.atEnd()) return;
        body.Reorder();
    }
    HEAD_VARIABLES headVars;
    computeHeadVars(rule, headVars);
    // Indices are prepared only once the final order of this variant is known.
    computeIndicesOnDemand(body);
    InstantiateBody<NG_RULE>(body, tRule, exit, rule, changed, increment, nextIncrement, sizeInIncrement, sizeInNext,
                             &GROUNDING::AddToGroundIDB, component, &headVars);
}

template <class CLAUSE>
void GROUNDING::instantiateConstraintKind(CLAUSE const& clause, TYPECLAUSE kind, OUTPUT<CLAUSE> output,
                                          unsigned iteration) {
    OrderedBody body(clause.body, sizeInI.get(), nullptr, complete.get(), certain.get(), true, iteration,
                     Delta.get());
    if (body.invalidAggregate()) {
        status = 2;
        return;
    }
    // There is no later variant to try, so an empty relation ends the work.
    if (body.noGround()) return;
    computeIndicesOnDemand(body);
    // One false local serves as both the exit and the changed argument of InstantiateBody.
    bool flag = false;
    InstantiateBody<CLAUSE>(body, kind, flag, clause, flag, nullptr, nullptr, nullptr, nullptr, output, NO_COMPONENT,
                            nullptr);
}

void GROUNDING::InstantiateConstraint(NG_CONSTRAINT const& constraint, unsigned iteration) {
    instantiateConstraintKind<NG_CONSTRAINT>(constraint, tConstraint, &GROUNDING::AddToGroundCONSTRAINTS, iteration);
}

void GROUNDING::InstantiateWeakConstraint(NG_WEAKCONSTRAINT const& weakConstraint, unsigned iteration) {
    instantiateConstraintKind<NG_WEAKCONSTRAINT>(weakConstraint, tWeakConstraint,
                                                 &GROUNDING::AddToGroundWEAKCONSTRAINTS, iteration);
}
