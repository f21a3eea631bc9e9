/*
 * Builds the jump tables for one order of the body in a single forward pass: a variable's binder
 * is the first positive literal that binds it, so every per-position table looks only at earlier
 * positions. Output literals, their nearest predecessors and their maximum are derived afterwards
 * from the output variables, which accumulate across orders because resetStructures clears
 * everything else. During the join only the conflict set changes: failures and skipped aggregates
 * mark variables, and a literal that holds unmarks those it binds.
 */
#include "grounder/backjumping.h"

#include <algorithm>

#include "core/aggregate.h"
#include "grounder/ordered_body.h"

BACKJUMPING::BACKJUMPING(OrderedBody const& body, VARIABLES const* headVars)
    : nLiterals(static_cast<std::int32_t>(body.literalCount())),
      nVars(static_cast<std::int32_t>(body.variableCount())),
      binders(nVars, -1),
      closestBinderVars(nLiterals, -1),
      closestBinderOV(nLiterals, -1),
      conflictSet(nVars, 0) {
    outputVars.reserve(100);
    outputLiterals.reserve(100);
    if (headVars) outputVars.insert(headVars->begin(), headVars->end());
}

void BACKJUMPING::resetStructures(VARIABLES const* headVars) {
    if (headVars) outputVars.insert(headVars->begin(), headVars->end());
    std::fill(binders.begin(), binders.end(), -1);
    std::fill(closestBinderVars.begin(), closestBinderVars.end(), -1);
    std::fill(closestBinderOV.begin(), closestBinderOV.end(), -1);
    std::fill(conflictSet.begin(), conflictSet.end(), 0);
    outputLiterals.clear();
    greatestBinderOV = -1;
}

void BACKJUMPING::computeStructures(OrderedBody const& body, bool const* certain, bool const* complete,
                                    TYPECLAUSE kind) {
    std::vector<char> bound(nVars, 0);
    for (std::int32_t i = 0; i < nLiterals; ++i) {
        computeBinders(body, i, bound);
        computeClosestBinderVars(body, i);
        computeOutputVars(body, i, certain, complete, kind);
    }
    computeOutputLiterals();
    computeClosestBinderOV();
    computeGreatestBinderOV();
}

// Negative literals bind nothing; an assignment aggregate binds only its lower-guard variable; any
// other positive literal binds each argument variable it is the first to reach.
void BACKJUMPING::computeBinders(OrderedBody const& body, int position, std::vector<char>& bound) {
    NG_LITERAL const& literal = body.literalAt(position);
    if (literal.negative) return;
    if (literal.atom.isAggregate()) {
        AGGREGATEATOM const* aggregate = literal.atom.getAggregate();
        if (aggregate && aggregate->assignment && aggregate->lower.term.isVariable()) {
            unsigned v = static_cast<unsigned>(aggregate->lower.term.index);
            if (!bound[v]) {
                bound[v] = 1;
                binders[v] = position;
            }
        }
        return;
    }
    if (TERMS const* args = literal.atom.getParams())
        for (TERM const& term : *args)
            if (term.isVariable() && !bound[term.index]) {
                bound[term.index] = 1;
                binders[term.index] = position;
            }
}

// Example: for p(X), q(Y), r(X,Y,Z), position 2 gets 1: X is bound at 0, Y at 1, and Z, bound by r
// itself, is skipped.
void BACKJUMPING::computeClosestBinderVars(OrderedBody const& body, int position) {
    scratch.clear();
    body.literalVariables(position, scratch);
    std::int32_t closest = -1;
    for (unsigned v : scratch)
        if (binders[v] != position) closest = std::max(closest, binders[v]);
    closestBinderVars[position] = closest;
}

void BACKJUMPING::computeOutputVars(OrderedBody const& body, int position, bool const* certain,
                                    bool const* complete, TYPECLAUSE kind) {
    NG_LITERAL const& literal = body.literalAt(position);
    scratch.clear();
    body.literalVariables(position, scratch);
    // Outside weak constraints, a literal over a predicate both complete and certain, or an
    // aggregate without an auxiliary atom, adds no output variables; every weak-constraint literal
    // adds all of its own.
    if (kind != tWeakConstraint) {
        unsigned predicate = literal.atom.getPredicate();
        if (literal.atom.isAggregate()) {
            AGGREGATEATOM const* aggregate = literal.atom.getAggregate();
            AGGREGATEFUNCTION const* function = aggregate ? aggregate->getFunction() : nullptr;
            ATOM const* aux = function ? function->getAuxAtom() : nullptr;
            if (!aux) return;
            predicate = aux->getPredicate();
        }
        if (complete[predicate] && certain[predicate]) return;
    }
    for (unsigned v : scratch) outputVars.insert(static_cast<int>(v));
}

void BACKJUMPING::computeOutputLiterals() {
    for (int v : outputVars)
        if (v < nVars && binders[v] != -1) outputLiterals.insert(binders[v]);
}

// Strictly earlier positions only: output literals {0,2} over four literals give -1, 0, 0, 2.
void BACKJUMPING::computeClosestBinderOV() {
    std::int32_t closest = -1;
    for (std::int32_t i = 0; i < nLiterals; ++i) {
        closestBinderOV[i] = closest;
        if (outputLiterals.count(i)) closest = i;
    }
}

void BACKJUMPING::computeGreatestBinderOV() {
    greatestBinderOV = -1;
    for (int position : outputLiterals) greatestBinderOV = std::max(greatestBinderOV, position);
}

void BACKJUMPING::addToConflictSet(OrderedBody const& body, int position) {
    scratch.clear();
    body.literalVariables(position, scratch);
    for (unsigned v : scratch) conflictSet[v] = 1;
}

// Variables the literal only reads stay marked, since their binders lie earlier and may still be
// jump targets.
void BACKJUMPING::deleteFromConflictSet(OrderedBody const& body, int position) {
    scratch.clear();
    body.literalVariables(position, scratch);
    for (unsigned v : scratch)
        if (binders[v] == position) conflictSet[v] = 0;
}

int BACKJUMPING::computeClosestBinderCS(int position) const {
    std::int32_t closest = -1;
    // Marked variables with no binder (-1) leave the result at -1.
    for (std::int32_t v = 0; v < nVars; ++v)
        if (conflictSet[v] && binders[v] < position) closest = std::max(closest, binders[v]);
    return closest;
}
