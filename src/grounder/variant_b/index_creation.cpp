// Argument indices built on demand. Before each join the body's literals
// pick, in join order, the argument an index is built on: among the
// constants and the variables bound by the literals before, the one with
// the most distinct values, so that a lookup key narrows the candidates
// most. A table is made the first time an argument is asked for; which
// table a cell walks is the cell's own choice (lookup_choice.cpp).
#include <utility>

#include "core/aggregate.h"
#include "core/options.h"
#include "core/program.h"
#include "grounder/grounding.h"
#include "grounder/ordered_body.h"
#include "grounder/selectivity_dictionary.h"
#include "grounder/variant_a/index_type.h"
#include "grounder/variant_b/literal_estimates.h"

namespace {

// Gives null unless the atom carries an aggregate whose function has an auxiliary atom.
ATOM const* auxAtomOf(ATOM const& atom) {
    AGGREGATEATOM const* aggregate = atom.getAggregate();
    AGGREGATEFUNCTION const* function = aggregate ? aggregate->getFunction() : nullptr;
    return function ? function->getAuxAtom() : nullptr;
}

}  // namespace

// Candidates are constants and already-bound variables, as before. The dictionary is computed
// lazily, only once a candidate is found, so a predicate with no candidate is never counted. The
// `chosen == -1` test makes the first candidate win even with zero distinct values. For example,
// r(X,Y) with both bound and counts 3 and 10 gives 1.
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

// The estimates are recorded first, for the cells that later choose their own lookup argument.
// `bound` then grows in join order.
void GROUNDING::computeIndicesOnDemand(OrderedBody const& body) {
    literalEstimates.record(body, complete.get());
    std::vector<bool> bound(body.variableCount(), false);
    bool joinOrder = OptionGroundingReorder != 0;
    for (unsigned position = 0; position < body.literalCount(); ++position) {
        // With reordering switched off, literals are visited as written and `position` is the body
        // index itself. With reordering on, position 0 may map to, for example, body literal 2.
        unsigned old = joinOrder ? body.getOldIdxFromNewIdx(position) : position;
        NG_LITERAL const& literal = body.getBody()[old];
        ATOM const& atom = literal.atom;
        unsigned size = body.getSize(old);
        // Only the auxiliary atom's variables become bound here, through `chooseParameter`. No
        // `idxPar` is recorded, because cells pick their own argument.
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
        // These literals neither get an index nor bind their variables for later literals.
        if (literal.negative || !atom.getParams() || isBuiltinAtom(atom)) continue;
        // `notComplete` feeds both the selectivity estimate and the choice between the Delta-aware
        // and plain index kinds.
        bool notComplete = isNotComplete(atom, complete.get());
        int argument = chooseParameter(atom, bound, size, notComplete);
        if (argument == -1) continue;
        unsigned p = atom.getPredicate();
        // The flag keeps a repeated request from filling the same tables twice.
        if (!indexBuilt[p][argument]) {
            createIndicesStructure(atom, static_cast<unsigned>(argument), notComplete);
            indexBuilt[p][argument] = true;
        }
    }
}

// The first request fixes the index kind. IDB tables are filled from I's two parts, plus Delta's
// when recursive. Types other than EDB and IDB get nothing.
void GROUNDING::createIndicesStructure(ATOM const& atom, unsigned argument, bool recursive) {
    unsigned p = atom.getPredicate();
    unsigned arity = atom.getArity();
    PREDICATE_NAMES::TYPE type = atom.getType();
    if (type == PREDICATE_NAMES::TYPE_EDB) {
        if (!indices[p]) indices[p] = std::make_unique<INDEX_EDB>(p, arity);
        ATOMSET::FIND_RESULT range = rangeOf(std::as_const(EDB)[p], p);
        createIndexOnEDB(atom, argument, range);
        return;
    }
    if (type != PREDICATE_NAMES::TYPE_IDB) return;
    if (!indices[p]) {
        if (recursive)
            indices[p] = std::make_unique<INDEX_ON_I_DELTANF>(p, arity);
        else
            indices[p] = std::make_unique<INDEX_ON_I>(p, arity);
    }
    // Marks the argument as built before filling; arity-0 atoms have no slot to mark.
    if (arity > 0) indices[p]->built[argument] = true;
    ATOMSET::FIND_RESULT range = rangeOf(std::as_const(I.positive)[p], p);
    createIndexOnI(atom, argument, range, true);
    range = rangeOf(std::as_const(I.undefined)[p], p);
    createIndexOnI(atom, argument, range, false);
    if (recursive) {
        range = rangeOf(std::as_const(Delta->positive)[p], p);
        createIndexOnDeltaNF(p, argument, range, true);
        range = rangeOf(std::as_const(Delta->undefined)[p], p);
        createIndexOnDeltaNF(p, argument, range, false);
    }
}

// Atoms shorter than the argument are skipped. `built` is marked after the scan, and only when the
// index exists and the argument fits its arity.
void GROUNDING::createIndexOnEDB(ATOM const& atom, unsigned argument, ATOMSET::FIND_RESULT& range) {
    INDEX_TYPE* index = indexOf(atom.getPredicate());
    if (!index || argument >= index->arity) return;
    for (; !range.atEnd(); range.advance())
        if (range->getArity() > argument) index->insert(argument, range->getParam(argument), range.current);
    index->built[argument] = true;
}

// A null undefined-part table leaves that part unindexed.
void GROUNDING::createIndexOnI(ATOM const& atom, unsigned argument, ATOMSET::FIND_RESULT& range, bool positive) {
    INDEX_TYPE* index = indexOf(atom.getPredicate());
    if (!index || argument >= index->arity) return;
    INDEX_TABLE* table = positive ? &index->tables[argument] : index->undefTable(argument);
    if (!table) return;
    for (; !range.atEnd(); range.advance())
        if (range->getArity() > argument) table->insert(range->getParam(argument), range.current);
}

// A null Delta table leaves that part of Delta unindexed.
void GROUNDING::createIndexOnDeltaNF(unsigned const& predicate, unsigned argument, ATOMSET::FIND_RESULT& range,
                                     bool positive) {
    INDEX_TYPE* index = indexOf(predicate);
    if (!index || argument >= index->arity) return;
    INDEX_TABLE* table = index->deltaTable(argument, positive);
    if (!table) return;
    for (; !range.atEnd(); range.advance())
        if (range->getArity() > argument) table->insert(range->getParam(argument), range.current);
}
