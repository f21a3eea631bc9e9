// Argument indices built on demand: before each join the body's literals
// pick the argument to look up on, and a table is made the first time an
// argument is asked for.
#include <utility>

#include "core/aggregate.h"
#include "core/program.h"
#include "grounder/grounding.h"
#include "grounder/ordered_body.h"
#include "grounder/selectivity_dictionary.h"
#include "grounder/variant_a/index_type.h"

namespace {

// Follows an aggregate atom to its function's auxiliary atom, giving null when the atom has no
// aggregate, the aggregate has no function or the function has no auxiliary atom; each check
// guards the next dereference.
ATOM const* auxAtomOf(ATOM const& atom) {
    AGGREGATEATOM const* aggregate = atom.getAggregate();
    AGGREGATEFUNCTION const* function = aggregate ? aggregate->getFunction() : nullptr;
    return function ? function->getAuxAtom() : nullptr;
}

}  // namespace

// Returns the first argument that is a constant or a variable already marked bound, or -1 when
// there is none or the atom has no arguments. A variable index beyond `bound` counts as unbound.
// For example, p(X,a,Y) with nothing bound gives 1.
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

// The choice is made before this atom's variables are marked, so they never count as bound for its
// own lookup. For example, q(X,Y) with nothing bound gives -1, and afterwards X and Y are bound
// for later literals.
int GROUNDING::chooseParameter(ATOM const& atom, std::vector<bool>& bound) {
    int chosen = chooseParameterAuxAggr(atom, bound);
    if (TERMS const* args = atom.getParams())
        for (TERM const& term : *args)
            if (term.isVariable() && static_cast<unsigned>(term.index) < bound.size()) bound[term.index] = true;
    return chosen;
}

// Marks the global variables of the literal at its original body position as bound, ignoring
// indices outside the vector.
void GROUNDING::setAlreadyBound(OrderedBody const& body, int oldIndex, std::vector<bool>& bound) {
    for (unsigned v : body.globalVars(static_cast<unsigned>(oldIndex)))
        if (v < bound.size()) bound[v] = true;
}

// Literals are visited in join position, and `bound` only grows, so each literal sees just the
// variables bound by the literals before it.
void GROUNDING::computeIndicesOnDemand(OrderedBody const& body) {
    std::vector<bool> bound(body.variableCount(), false);
    for (unsigned position = 0; position < body.literalCount(); ++position) {
        NG_LITERAL const& literal = body.literalAt(position);
        ATOM const& atom = literal.atom;
        // The argument is chosen before the aggregate's global variables are marked, so those
        // variables bind only later literals.
        if (atom.isAggregate()) {
            ATOM const* aux = auxAtomOf(atom);
            if (!aux) continue;
            int argument = chooseParameterAuxAggr(*aux, bound);
            setAlreadyBound(body, static_cast<int>(body.getOldIdxFromNewIdx(position)), bound);
            if (argument == -1) continue;
            unsigned p = aux->getPredicate();
            // The flag keeps a second request for the same predicate and argument from filling the
            // tables again.
            if (!indexBuilt[p][argument]) {
                createIndicesStructure(*aux, static_cast<unsigned>(argument), false);
                indexBuilt[p][argument] = true;
            }
            // Each literal on the predicate overwrites `idxPar`, so the index keeps the argument
            // of the last such literal in join order.
            if (INDEX_TYPE* index = indexOf(p)) index->idxPar = argument;
            continue;
        }
        // Negative literals, atoms without arguments and builtins get no index, and their
        // variables are not marked bound here.
        if (literal.negative || !atom.getParams() || isBuiltinAtom(atom)) continue;
        unsigned p = atom.getPredicate();
        // The predicate counts as recursive when it is not facts-only and not yet complete, since
        // its atoms may still arrive through Delta.
        bool recursive = !isFactsOnlyAtom(atom) && !complete[p];
        bool boundArgument = false;
        for (TERM const& term : *atom.getParams())
            if (!term.isVariable() || bound[term.index]) boundArgument = true;
        int argument = chooseParameter(atom, bound);
        // Selectivity is computed at most once per predicate, and only for a literal with a bound
        // argument. The size is taken at the literal's original position.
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

// The index kind is fixed by the first request for the predicate. EDB predicates are filled from
// the facts. IDB predicates are filled from both parts of I, and also from Delta when recursive.
// Any other type gets no index.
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
    // An arity-0 atom has no argument slot to mark.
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

// Atoms shorter than the argument are skipped. `built` is marked only after the scan, and is not
// marked when there is no index or the argument is outside its arity.
void GROUNDING::createIndexOnEDB(ATOM const& atom, unsigned argument, ATOMSET::FIND_RESULT& range) {
    INDEX_TYPE* index = indexOf(atom.getPredicate());
    if (!index || argument >= index->arity) return;
    for (; !range.atEnd(); range.advance())
        if (range->getArity() > argument) index->insert(argument, range->getParam(argument), range.current);
    index->built[argument] = true;
}

// `positive` picks the true-part table; otherwise `undefTable` is used, and a null table leaves
// the undefined part unindexed.
void GROUNDING::createIndexOnI(ATOM const& atom, unsigned argument, ATOMSET::FIND_RESULT& range, bool positive) {
    INDEX_TYPE* index = indexOf(atom.getPredicate());
    if (!index || argument >= index->arity) return;
    INDEX_TABLE* table = positive ? &index->tables[argument] : index->undefTable(argument);
    if (!table) return;
    for (; !range.atEnd(); range.advance())
        if (range->getArity() > argument) table->insert(range->getParam(argument), range.current);
}

// A null Delta table for the requested part leaves that part of Delta unindexed.
void GROUNDING::createIndexOnDeltaNF(unsigned const& predicate, unsigned argument, ATOMSET::FIND_RESULT& range,
                                     bool positive) {
    INDEX_TYPE* index = indexOf(predicate);
    if (!index || argument >= index->arity) return;
    INDEX_TABLE* table = index->deltaTable(argument, positive);
    if (!table) return;
    for (; !range.atEnd(); range.advance())
        if (range->getArity() > argument) table->insert(range->getParam(argument), range.current);
}
