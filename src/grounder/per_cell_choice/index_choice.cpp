// kaldro-b's index choice. Before each join the body's literals pick, in
// join order, the argument an index is built on: among the constants and
// the variables bound by the literals before, the one with the most
// distinct values, so that a lookup key narrows the candidates most. Which
// table a cell walks is the cell's own choice (lookup_choice.cpp).
#include "core/options.h"
#include "core/program.h"
#include "grounder/grounding.h"
#include "grounder/ordered_body.h"
#include "grounder/per_cell_choice/literal_estimates.h"
#include "grounder/selectivity_dictionary.h"

int GROUNDING::chooseParameter(ATOM const& atom, std::vector<bool>& bound, unsigned size, bool notComplete) {
    TERMS const* args = atom.getParams();
    if (!args) return -1;
    unsigned p = atom.getPredicate();
    int chosen = -1;
    double best = 0.0;
    for (unsigned i = 0; i < args->size(); ++i) {
        TERM const& term = (*args)[i];
        bool candidate = !term.isVariable() || (static_cast<unsigned>(term.index) < bound.size() && bound[term.index]);
        if (!candidate) continue;
        if (!dictionary->isComputed(p)) dictionary->computeSelectivity(atom, notComplete, size, false, Delta.get());
        double value = dictionary->distinctValues(p, i);
        // Strictly greater only: of equal values the first argument stays.
        if (chosen == -1 || value > best) {
            chosen = static_cast<int>(i);
            best = value;
        }
    }
    for (TERM const& term : *args)
        if (term.isVariable() && static_cast<unsigned>(term.index) < bound.size()) bound[term.index] = true;
    return chosen;
}

void GROUNDING::computeIndicesOnDemand(OrderedBody const& body) {
    literalEstimates.record(body, complete.get());
    std::vector<bool> bound(body.variableCount(), false);
    for (unsigned position = 0; position < body.literalCount(); ++position) {
        unsigned old = body.getOldIdxFromNewIdx(position);
        NG_LITERAL const& literal = body.getBody()[old];
        ATOM const& atom = literal.atom;
        unsigned size = body.getSize(old);
        if (atom.isAggregate()) {
            // The auxiliary atom's extension is final before the aggregate
            // is evaluated, so its values are counted.
            ATOM const* aux = auxAtomOf(atom);
            if (!aux) continue;
            int argument = chooseParameter(*aux, bound, size, false);
            if (argument == -1) continue;
            unsigned q = aux->getPredicate();
            if (!indexBuilt[q][argument]) {
                createIndicesStructure(*aux, static_cast<unsigned>(argument), false);
                indexBuilt[q][argument] = true;
            }
            continue;
        }
        if (literal.negative || !atom.getParams() || isBuiltinAtom(atom)) continue;
        bool notComplete = isNotComplete(atom, complete.get());
        int argument = chooseParameter(atom, bound, size, notComplete);
        if (argument == -1) continue;
        unsigned p = atom.getPredicate();
        if (!indexBuilt[p][argument]) {
            createIndicesStructure(atom, static_cast<unsigned>(argument), notComplete);
            indexBuilt[p][argument] = true;
        }
    }
}
