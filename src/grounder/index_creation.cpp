// Argument indices: a table per argument, made the first time a program's
// argument choice asks for that argument, filled from the stored atoms of
// every part the predicate has, and refilled from each new increment while
// the predicate is still being derived. A program whose choice asks for no
// argument makes no index object, and the upkeep below then visits none.
#include <utility>

#include "core/aggregate.h"
#include "core/program.h"
#include "grounder/grounding.h"
#include "grounder/index_type.h"

// Returns null at the first missing step: no aggregate or no function.
ATOM const* GROUNDING::auxAtomOf(ATOM const& atom) {
    AGGREGATEATOM const* aggregate = atom.getAggregate();
    AGGREGATEFUNCTION const* function = aggregate ? aggregate->getFunction() : nullptr;
    return function ? function->getAuxAtom() : nullptr;
}

void GROUNDING::createIndicesStructure(ATOM const& atom, unsigned argument, bool recursive) {
    unsigned p = atom.getPredicate();
    unsigned arity = atom.getArity();
    PREDICATE_NAMES::TYPE type = atom.getType();
    // Facts-only predicates always get INDEX_EDB. Rule-defined ones get the increment kind only if
    // `recursive` holds when the index is first made, and that kind is kept on later calls. Other
    // predicate types get no index.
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
    // Zero-arity predicates have no flags to set; the facts-only path sets its flag inside
    // createIndexOnEDB.
    if (arity > 0) indices[p]->built[argument] = true;
    ATOMSET::FIND_RESULT range = rangeOf(std::as_const(I.positive)[p], p);
    // Fills the true part and then the undefined part of I. The increment is added only for a
    // recursive predicate.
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

void GROUNDING::createIndexOnEDB(ATOM const& atom, unsigned argument, ATOMSET::FIND_RESULT& range) {
    INDEX_TYPE* index = indexOf(atom.getPredicate());
    // A missing index or an out-of-range argument adds nothing. Atoms too short for the argument
    // are skipped.
    if (!index || argument >= index->arity) return;
    for (; !range.atEnd(); range.advance())
        if (range->getArity() > argument) index->insert(argument, range->getParam(argument), range.current);
    index->built[argument] = true;
}

void GROUNDING::createIndexOnI(ATOM const& atom, unsigned argument, ATOMSET::FIND_RESULT& range, bool positive) {
    INDEX_TYPE* index = indexOf(atom.getPredicate());
    if (!index || argument >= index->arity) return;
    // undefTable is null for INDEX_EDB, so the undefined part then adds nothing.
    INDEX_TABLE* table = positive ? &index->tables[argument] : index->undefTable(argument);
    if (!table) return;
    for (; !range.atEnd(); range.advance())
        if (range->getArity() > argument) table->insert(range->getParam(argument), range.current);
}

void GROUNDING::createIndexOnDeltaNF(unsigned const& predicate, unsigned argument, ATOMSET::FIND_RESULT& range,
                                     bool positive) {
    INDEX_TYPE* index = indexOf(predicate);
    if (!index || argument >= index->arity) return;
    // Only INDEX_ON_I_DELTANF returns a table here; any other kind adds nothing.
    INDEX_TABLE* table = index->deltaTable(argument, positive);
    if (!table) return;
    for (; !range.atEnd(); range.advance())
        if (range->getArity() > argument) table->insert(range->getParam(argument), range.current);
}

// Appends the increment's true part and then its undefined part for every built argument of each
// predicate in deltaPredicates. Because insert always appends, a second call without
// clearDeltaIndices in between would duplicate entries.
void GROUNDING::refreshDeltaIndices() {
    for (int part = 0; part < 2; ++part) {
        bool positive = part == 0;
        VATOMSET const& sets = positive ? Delta->positive : Delta->undefined;
        for (unsigned p : deltaPredicates) {
            INDEX_TYPE* index = indexOf(p);
            if (!index || index->arity == 0 || sets[p].empty()) continue;
            for (unsigned i = 0; i < index->arity; ++i) {
                if (!index->built[i]) continue;
                ATOMSET::FIND_RESULT range = rangeOf(sets[p], p);
                createIndexOnDeltaNF(p, i, range, positive);
            }
        }
    }
}

void GROUNDING::clearDeltaIndices() {
    // Only the increment kind has tables to empty; the cast skips every other kind.
    for (unsigned p : deltaPredicates)
        if (auto* index = dynamic_cast<INDEX_ON_I_DELTANF*>(indexOf(p))) index->clearDelta();
}

void GROUNDING::dropIndices() {
    for (unsigned p = 0; p < indices.size(); ++p) {
        if (!indices[p]) continue;
        // The flags in indexBuilt keep their count per predicate but all become false, so a later
        // createIndicesStructure builds again.
        indices[p].reset();
        indexBuilt[p].assign(indexBuilt[p].size(), false);
    }
}
