// Positioning and advancing a cursor over its range. In each phase the
// candidates are the predicate's atoms in that part, or, as the cell's
// lookup choice says, the entry chain of the bound key in an argument index,
// or the run of the bound first argument in the dictionary's tables. A run
// is a stretch of the part's ordered set, so it is walked like the set.
#include <utility>

#include "core/program.h"
#include "grounder/cell.h"
#include "grounder/index_type.h"

namespace {

// The value at the argument a cursor looks up on.
TERM const& keyOf(NG_LITERAL const& literal, int argument, TERM const* substitution) {
    TERM const& term = literal.atom.getParam(static_cast<unsigned>(argument));
    return term.isVariable() ? substitution[term.index] : term;
}

// The last phase of each range, and the first.
int firstPhase(INTERPRETATIONS_RANGE range) { return range == rDeltaNF ? 2 : 0; }
int lastPhase(INTERPRETATIONS_RANGE range) { return range == rI ? 1 : 3; }

}  // namespace

bool cell::isIdxAvailable(INDEX_TYPE const* index) const {
    if (!index) return false;
    int par = idxPar;
    if (par < 0 || static_cast<std::size_t>(par) >= argStatus.size() || argStatus[par]) return false;
    return static_cast<std::size_t>(par) < index->built.size() && index->built[par];
}

bool cell::atEnd() const { return instances.current == instances.end; }

void cell::takeIndexEntry(ATOMSET const& set) {
    instances.end = set.end();
    instances.current = idxCurrent != idxEnd ? idxTable->atomOf(idxCurrent) : set.end();
}

void cell::findByIndices(NG_LITERAL const& literal, TERM const* substitution, INDEX_TYPE const* index,
                         bool positive) {
    idxTable = &index->tableFor(static_cast<unsigned>(idxPar), positive);
    idxCurrent = idxTable->find(keyOf(literal, idxPar, substitution));
    idxEnd = NO_ENTRY;
}

void cell::findByIndicesInDeltaNF(NG_LITERAL const& literal, TERM const* substitution, INDEX_TYPE const* index,
                                  bool positive) {
    idxTable = const_cast<INDEX_TYPE*>(index)->deltaTable(static_cast<unsigned>(idxPar), positive);
    idxCurrent = idxTable ? idxTable->find(keyOf(literal, idxPar, substitution)) : NO_ENTRY;
    idxEnd = NO_ENTRY;
}

void cell::positionIn(NG_LITERAL const& literal, TERM const* substitution, INDEX_TYPE* index,
                      FIRST_ARGUMENT_PART part, ATOMSET const& set) {
    if (useIndex) {
        // The facts and I have tables of their own; the increment's are
        // refilled each iteration.
        bool positive = part % 2 == 0;
        if (part < faIncrementTrue || part == faFacts)
            findByIndices(literal, substitution, index, positive);
        else
            findByIndicesInDeltaNF(literal, substitution, index, positive);
        takeIndexEntry(set);
    } else if (useRuns) {
        instances.current = instances.end = set.end();
        dictionary->findFirstArgumentRun(part, literal.atom.getPredicate(), set, keyOf(literal, 0, substitution),
                                         instances);
    } else {
        instances.current = set.begin();
        instances.end = set.end();
    }
}

bool cell::enterPhase(NG_LITERAL const& literal, INTERPRET const* Delta, TERM const* substitution,
                      INDEX_TYPE* index, int newPhase) {
    phase = newPhase;
    INTERPRET const* source = newPhase < 2 ? &I : Delta;
    unsigned p = literal.atom.getPredicate();
    instances.name = &ATOM::Predicates.getItem(p);
    instances.predicate = p;
    if (!source) {
        static ATOMSET const nothing;
        instances.current = instances.end = nothing.end();
        idxCurrent = idxEnd = NO_ENTRY;
        return false;
    }
    ATOMSET const& set = newPhase % 2 == 0 ? source->positive[p] : source->undefined[p];
    positionIn(literal, substitution, index, static_cast<FIRST_ARGUMENT_PART>(newPhase), set);
    return !atEnd();
}

void cell::setpInstances(NG_LITERAL const& literal, INTERPRET const* Delta, TERM const* substitution,
                         INDEX_TYPE* index) {
    unsigned p = literal.atom.getPredicate();
    if (predType == PREDICATE_NAMES::TYPE_EDB) {
        instances.name = &ATOM::Predicates.getItem(p);
        instances.predicate = p;
        positionIn(literal, substitution, index, faFacts, std::as_const(EDB)[p]);
        return;
    }
    for (int next = firstPhase(range); next <= lastPhase(range); ++next)
        if (enterPhase(literal, Delta, substitution, index, next)) return;
}

void cell::goToNextSubstAtom(NG_LITERAL const& literal, INTERPRET const& interpretation, INTERPRET const* Delta,
                             TERM const* substitution, INDEX_TYPE* index) {
    (void)interpretation;  // the phases of I read the global I
    if (useIndex) {
        idxCurrent = idxTable->next(idxCurrent);
        instances.current = idxCurrent != idxEnd ? idxTable->atomOf(idxCurrent) : instances.end;
    } else {
        instances.advance();
    }
    if (!atEnd() || predType != PREDICATE_NAMES::TYPE_IDB) return;
    while (phase < lastPhase(range))
        if (enterPhase(literal, Delta, substitution, index, phase + 1)) return;
}
