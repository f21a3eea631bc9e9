// The join: a depth-first nested-loop join over the ordered body with one
// cursor per positive literal reached, conflict-directed back-jumping on
// failure, and a jump to the last output binder after each solution. For a
// recursive rule it also runs the remaining semi-naive variants.
#include <algorithm>

#include "core/options.h"
#include "grounder/backjumping.h"
#include "grounder/grounding.h"
#include "grounder/ordered_body.h"

namespace {

// Literals with a cursor: positive and aggregate literals, and the first
// literal whatever its kind.
bool hasCell(OrderedBody const& body, int position) {
    // Position 0 always has a cell, even when negative, since backToLit and the exhausted first
    // literal restore through cells[0]; other negative non-aggregate literals are tested directly
    // and have none.
    NG_LITERAL const& literal = body.literalAt(static_cast<unsigned>(position));
    return position == 0 || !literal.negative || literal.atom.isAggregate();
}

bool isAggregateAt(OrderedBody const& body, int position) {
    return body.literalAt(static_cast<unsigned>(position)).atom.isAggregate();
}

}  // namespace

// Looks up the instance of a fully bound literal: facts-only atoms count when they are facts,
// others when derived as true or undefined; rI checks I, rDeltaNF checks Delta when there is one,
// any other range either.
bool GROUNDING::matchBoundLiteral(NG_LITERAL const& literal, INTERPRETATIONS_RANGE range) {
    ATOM const& a = instance(literal.atom, substitution);
    if (isFactsOnlyAtom(literal.atom)) return facts.find(a) != nullptr;
    DERIVED_ATOMS::RECORD const* r = derived.find(a);
    bool inI = derived.inIPositive(r) || derived.inIUndefined(r);
    bool inDelta = Delta && (derived.inDeltaPositive(r) || derived.inDeltaUndefined(r));
    switch (range) {
    case rI:
        return inI;
    case rDeltaNF:
        return inDelta;
    default:
        return inI || inDelta;
    }
}

bool GROUNDING::negativeLiteralIsFalse(NG_LITERAL const& literal) {
    ATOM const& a = instance(literal.atom, substitution);
    if (isFactsOnlyAtom(literal.atom)) return facts.find(a) != nullptr;
    DERIVED_ATOMS::RECORD const* r = derived.find(a);
    return derived.inIPositive(r) || (Delta && derived.inDeltaPositive(r));
}

// Resumes the cell's cursor and stops at the first atom agreeing with the bound terms, binding the
// unbound ones; the cursor moves on before returning, so a later call tries the next atom.
bool GROUNDING::Match(NG_LITERAL const& literal, cell& c, TERM* slots) {
    if (isBuiltinAtom(literal.atom)) return MatchBuiltin(literal, c);
    if (c.allBound) {
        // Binds nothing, so the join reaches it only moving forward: one test.
        if (c.builtinCounter) return false;
        c.builtinCounter = 1;
        return matchBoundLiteral(literal, c.range);
    }
    INDEX_TYPE* index = indexOf(literal.atom.getPredicate());
    TERMS const& pattern = *literal.atom.getParams();
    std::size_t arity = pattern.size();
    // A variable repeated in the pattern is bound at its first position and compared at later
    // ones. For p(X,a,X) against p(1,a,2), X gets 1, then 1 differs from 2 at j=2, so positions 1
    // and 0 are undone and X is null again.
    while (!c.atEnd()) {
        TERMS const& args = *c.currentAtom().getParams();
        std::size_t j = 0;
        for (; j < arity; ++j) {
            TERM const& term = pattern[j];
            if (c.argStatus[j] && slots[term.index].isNull()) {
                slots[term.index] = args[j];
                continue;
            }
            TERM const& value = term.isVariable() ? slots[term.index] : term;
            if (!(value == args[j])) break;
        }
        if (j == arity) {
            c.goToNextSubstAtom(literal, I, Delta.get(), slots, index);
            return true;
        }
        for (std::size_t k = j; k-- > 0;)
            if (c.argStatus[k]) slots[pattern[k].index] = TERM::nullConst();
        c.goToNextSubstAtom(literal, I, Delta.get(), slots, index);
    }
    return false;
}

// Unwinds to `target` (-1: to before the first literal): every literal
// passed gives its bindings back and loses its cursor; the target gives its
// bindings back but keeps its cursor, which goes on with its next match.
bool GROUNDING::backToLit(OrderedBody& body, int& position, int target, std::vector<cell>& cells,
                          std::size_t& depth, TERM* slots) {
    // Each passed literal that has a cell owns the top one, so one pop per such literal keeps
    // cells and positions aligned.
    while (position != target && position != 0) {
        if (hasCell(body, position)) {
            Restore(body.literalAt(static_cast<unsigned>(position)), cells[depth - 1].argStatus, slots);
            --depth;
        }
        --position;
    }
    Restore(body.literalAt(static_cast<unsigned>(position)), cells[depth - 1].argStatus, slots);
    // With no target the first literal's cell goes too and position becomes -1.
    if (target == -1) {
        --depth;
        position = -1;
    }
    body.setCurrentIdx(position);
    return position != -1;
}

// Goes back to the greatest output binder. An aggregate there cannot be resumed, so its variables
// join the conflict set and the jump moves to the larger of the output binder before it and the
// conflict set's binder below it. pendingBinder ends as the output literal before the target,
// which later backward failures may not jump past.
void GROUNDING::backFromSolutionFound(OrderedBody& body, int& position, BACKJUMPING& jumping, int& pendingBinder,
                                      bool& finished, std::vector<cell>& cells, std::size_t& depth) {
    position = static_cast<int>(body.literalCount()) - 1;
    int target = jumping.greatestOutputBinder();
    while (target != -1 && isAggregateAt(body, target)) {
        jumping.addToConflictSet(body, target);
        pendingBinder = jumping.closestOutputBinder(target);
        target = std::max(pendingBinder, jumping.computeClosestBinderCS(target));
    }
    if (target != -1) pendingBinder = jumping.closestOutputBinder(target);
    if (target == -1) finished = true;
    backToLit(body, position, target, cells, depth, substitution);
}

template <class CLAUSE>
void GROUNDING::InstantiateBody(OrderedBody& body, TYPECLAUSE const& kind, bool& exit, CLAUSE const& clause,
                                bool& changed, INTERPRET* increment, INTERPRET* next, unsigned* sizeInIncrement,
                                unsigned* sizeInNext, OUTPUT<CLAUSE> output, unsigned component,
                                HEAD_VARIABLES const* headVars) {
    (void)sizeInIncrement;
    int const n = static_cast<int>(body.literalCount());
    // An empty body yields one clause without a join.
    if (n == 0) {
        (this->*output)(clause, changed, increment, next, sizeInNext, component);
        return;
    }
    BACKJUMPING jumping(body, headVars);
    jumping.computeStructures(body, certain.get(), complete.get(), kind);

    std::vector<cell> cells(static_cast<std::size_t>(n));  // the cell stack, reused as it grows and shrinks
    std::size_t depth = 0;
    // A cell is set up only when its position is reached moving forward, against the bindings of
    // the literals before it.
    auto pushCell = [&](int position) {
        NG_LITERAL const& literal = body.literalAt(static_cast<unsigned>(position));
        INDEX_TYPE* index = literal.atom.isAggregate() ? nullptr : indexOf(literal.atom.getPredicate());
        cells[depth++].init(literal, substitution, increment, body.rangeAt(static_cast<unsigned>(position)), index);
    };

    int position = 0;
    bool forward = true;
    bool finished = false;
    int pendingBinder = -1;
    body.setCurrentIdx(0);
    pushCell(0);
    while (!finished) {
        NG_LITERAL const& literal = body.literalAt(static_cast<unsigned>(position));
        bool satisfied;
        // Recomputed on every visit, as the set and bounds depend on the current bindings; when
        // reported false it is treated like a literal failing on its first try.
        if (literal.atom.isAggregate()) {
            MatchAggregate(literal, substitution);
            if (checkViolatedAggregate(literal, substitution)) {
                jumping.addToConflictSet(body, position);
                int target = jumping.closestBinderOfVars(position);
                while (target != -1 && isAggregateAt(body, target)) {
                    jumping.addToConflictSet(body, target);
                    target = jumping.computeClosestBinderCS(target);
                }
                if (target == -1) finished = true;
                backToLit(body, position, target, cells, depth, substitution);
                forward = false;
                continue;
            }
            if (status == 2) return;
            satisfied = true;
        } else if (literal.negative) {
            satisfied = !negativeLiteralIsFalse(literal);
        } else {
            satisfied = Match(literal, cells[depth - 1], substitution);
        }

        if (satisfied) {
            // Conflicts on variables this literal binds are dropped: they will have new values
            // when it fails again.
            jumping.deleteFromConflictSet(body, position);
            ++position;
            if (position == n) {
                (this->*output)(clause, changed, increment, next, sizeInNext, component);
                if (status == 1) return;
                backFromSolutionFound(body, position, jumping, pendingBinder, finished, cells, depth);
            } else {
                body.setCurrentIdx(position);
                if (hasCell(body, position)) pushCell(position);
                forward = true;
                continue;
            }
            forward = false;
            continue;
        }

        if (position != 0) {
            jumping.addToConflictSet(body, position);
            int target;
            // Failing on its first try, the literal can only change through a binder of its
            // variables. With p(X), q(Y), r(X), a failing r jumps straight to p, since no other Y
            // can help.
            if (forward) {
                target = jumping.closestBinderOfVars(position);
                while (target != -1 && isAggregateAt(body, target)) {
                    jumping.addToConflictSet(body, target);
                    target = jumping.computeClosestBinderCS(target);
                }
            } else {
                // Having run out after earlier matches, it depends on every failure recorded
                // since; the jump still stops at pendingBinder, and reaching that hands the role
                // to the output literal before it.
                target = std::max(pendingBinder, jumping.computeClosestBinderCS(position));
                while (target != -1 && isAggregateAt(body, target)) {
                    jumping.addToConflictSet(body, target);
                    if (target == pendingBinder) pendingBinder = jumping.closestOutputBinder(target);
                    target = std::max(pendingBinder, jumping.computeClosestBinderCS(target));
                }
                if (target != -1 && target == pendingBinder) pendingBinder = jumping.closestOutputBinder(target);
            }
            backToLit(body, position, target, cells, depth, substitution);
            forward = false;
            if (target != -1) continue;
        } else {
            // The first literal is used up: its cursor goes too.
            Restore(literal, cells[0].argStatus, substitution);
            depth = 0;
        }

        // Nothing left in this variant: a recursive rule goes on with its
        // next semi-naive variant.
        finished = true;
        // Only rules grounded semi-naively, without exit set, have further variants; Reorder
        // advances to the next and those with noGround set are skipped.
        if (kind != tRule || exit || !OptionGroundingSemiNaive) break;
        while (!body.atEnd()) {
            body.Reorder();
            if (!body.noGround()) {
                finished = false;
                break;
            }
        }
        if (finished) break;
        computeIndicesOnDemand(body);
        // Fresh tables for the new order; resetStructures keeps the output variables found so far.
        jumping.resetStructures(headVars);
        pendingBinder = -1;
        jumping.computeStructures(body, certain.get(), complete.get(), kind);
        position = 0;
        forward = true;
        body.setCurrentIdx(0);
        pushCell(0);
    }
}

// Explicit instantiations for the three clause types, as the template is defined only in this
// file.
template void GROUNDING::InstantiateBody<NG_RULE>(OrderedBody&, TYPECLAUSE const&, bool&, NG_RULE const&, bool&,
                                                  INTERPRET*, INTERPRET*, unsigned*, unsigned*, OUTPUT<NG_RULE>,
                                                  unsigned, HEAD_VARIABLES const*);
template void GROUNDING::InstantiateBody<NG_CONSTRAINT>(OrderedBody&, TYPECLAUSE const&, bool&, NG_CONSTRAINT const&,
                                                        bool&, INTERPRET*, INTERPRET*, unsigned*, unsigned*,
                                                        OUTPUT<NG_CONSTRAINT>, unsigned, HEAD_VARIABLES const*);
template void GROUNDING::InstantiateBody<NG_WEAKCONSTRAINT>(OrderedBody&, TYPECLAUSE const&, bool&,
                                                            NG_WEAKCONSTRAINT const&, bool&, INTERPRET*, INTERPRET*,
                                                            unsigned*, unsigned*, OUTPUT<NG_WEAKCONSTRAINT>, unsigned,
                                                            HEAD_VARIABLES const*);
