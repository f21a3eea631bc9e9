// Positioning and advancing a cursor over its range, by scan or through
// the predicate's argument index. Every cell chooses its own lookup
// argument when it is made; it walks an index table only when its
// predicate already has one on exactly that argument.
#include <utility>

#include "core/program.h"
#include "grounder/cell.h"
#include "grounder/variant_a/index_type.h"
#include "grounder/variant_b/literal_estimates.h"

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

// The argument an index object was last prepared for does not matter
// here: the cell chooses its own when it is positioned.
void cell::takeIndexParameter(INDEX_TYPE const* index) {
    (void)index;
    idxPar = -1;
    useIndex = false;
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

bool cell::enterPhase(NG_LITERAL const& literal, INTERPRET const* Delta, TERM const* substitution,
                      INDEX_TYPE* index, int newPhase) {
    phase = newPhase;
    bool positive = newPhase % 2 == 0;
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
    ATOMSET const& set = positive ? source->positive[p] : source->undefined[p];
    if (useIndex) {
        if (newPhase < 2)
            findByIndices(literal, substitution, index, positive);
        else
            findByIndicesInDeltaNF(literal, substitution, index, positive);
        takeIndexEntry(set);
    } else {
        instances.current = set.begin();
        instances.end = set.end();
    }
    return !atEnd();
}

void cell::setpInstances(NG_LITERAL const& literal, INTERPRET const* Delta, TERM const* substitution,
                         INDEX_TYPE* index) {
    unsigned size = 0;
    bool notComplete = false;
    literalEstimates.of(literal, size, notComplete);
    idxPar = chooseParameter(literal.atom, size, notComplete, Delta);
    useIndex = isIdxAvailable(index);
    unsigned p = literal.atom.getPredicate();
    if (predType == PREDICATE_NAMES::TYPE_EDB) {
        ATOMSET const& facts = std::as_const(EDB)[p];
        instances.name = &ATOM::Predicates.getItem(p);
        instances.predicate = p;
        if (useIndex) {
            findByIndices(literal, substitution, index, true);
            takeIndexEntry(facts);
        } else {
            instances.current = facts.begin();
            instances.end = facts.end();
        }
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
