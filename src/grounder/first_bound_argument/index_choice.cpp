// kaldro's index choice: before each join every positive literal, in join
// order, takes the first of its arguments that is bound there (a constant,
// or a variable of an earlier literal), and its predicate's index is made
// on that argument. The choice is kept in the index object, and every cell
// of the predicate looks up on it (lookup_choice.cpp).
#include "core/program.h"
#include "grounder/grounding.h"
#include "grounder/index_type.h"
#include "grounder/ordered_body.h"
#include "grounder/selectivity_dictionary.h"

// Returns the position of the first argument that is a constant or a variable already flagged in
// `bound`, or -1 when the atom has no arguments or none is bound. A variable whose index lies
// beyond `bound` counts as unbound. For example, p(X,3,Y) with X unflagged gives 1.
int GROUNDING::chooseParameterAuxAggr(ATOM const& atom, std::vector<bool> const& bound) const {
    TERMS const* args = atom.getParams();
    if (!args) return -1;
    for (unsigned i = 0; i < args->size(); ++i) {
        TERM const& term = (*args)[i];
        if (!term.isVariable() || (static_cast<unsigned>(term.index) < bound.size() && bound[term.index]))
            return static_cast<int>(i);
    }
    return -1;
}

// The choice is made before the atom's own variables are flagged, so they cannot make its
// arguments look bound. Flagging afterwards lets every later literal in join order see them as
// bound.
int GROUNDING::chooseParameter(ATOM const& atom, std::vector<bool>& bound) {
    int chosen = chooseParameterAuxAggr(atom, bound);
    if (TERMS const* args = atom.getParams())
        for (TERM const& term : *args)
            if (term.isVariable() && static_cast<unsigned>(term.index) < bound.size()) bound[term.index] = true;
    return chosen;
}

// Flags the variables the body lists for the literal at its original position. The aggregate
// branch uses this so that literals after an aggregate see what it binds.
void GROUNDING::setAlreadyBound(OrderedBody const& body, int oldIndex, std::vector<bool>& bound) {
    for (unsigned v : body.globalVars(static_cast<unsigned>(oldIndex)))
        if (v < bound.size()) bound[v] = true;
}

void GROUNDING::computeIndicesOnDemand(OrderedBody const& body) {
    // `bound` holds, literal by literal, the variables that the literals earlier in join order
    // have bound.
    std::vector<bool> bound(body.variableCount(), false);
    for (unsigned position = 0; position < body.literalCount(); ++position) {
        NG_LITERAL const& literal = body.literalAt(position);
        ATOM const& atom = literal.atom;
        if (atom.isAggregate()) {
            ATOM const* aux = auxAtomOf(atom);
            if (!aux) continue;
            // The auxiliary atom's argument is chosen before the aggregate's own variables are
            // flagged.
            int argument = chooseParameterAuxAggr(*aux, bound);
            setAlreadyBound(body, static_cast<int>(body.getOldIdxFromNewIdx(position)), bound);
            if (argument == -1) continue;
            unsigned p = aux->getPredicate();
            // Each index table is created once per predicate and argument. `idxPar` is overwritten
            // on every pass, so the body prepared last decides the argument that every cell of the
            // predicate looks up on.
            if (!indexBuilt[p][argument]) {
                createIndicesStructure(*aux, static_cast<unsigned>(argument), false);
                indexBuilt[p][argument] = true;
            }
            if (INDEX_TYPE* index = indexOf(p)) index->idxPar = argument;
            continue;
        }
        if (literal.negative || !atom.getParams() || isBuiltinAtom(atom)) continue;
        unsigned p = atom.getPredicate();
        // Counted as recursive only when the predicate has rules and its extension is not yet
        // final.
        bool recursive = !isFactsOnlyAtom(atom) && !complete[p];
        bool boundArgument = false;
        for (TERM const& term : *atom.getParams())
            if (!term.isVariable() || bound[term.index]) boundArgument = true;
        int argument = chooseParameter(atom, bound);
        // The bound test runs before chooseParameter flags this atom's variables. The dictionary
        // entry is computed only when some argument is bound and the entry is still missing.
        if (boundArgument && !dictionary->isComputed(p))
            dictionary->computeSelectivity(atom, recursive, body.getSize(body.getOldIdxFromNewIdx(position)), false,
                                           Delta.get());
        if (argument == -1) continue;
        if (!indexBuilt[p][argument]) {
            createIndicesStructure(atom, static_cast<unsigned>(argument), recursive);
            indexBuilt[p][argument] = true;
        }
        if (INDEX_TYPE* index = indexOf(p)) index->idxPar = argument;
    }
}
