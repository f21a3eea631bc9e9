// Positioning and advancing a cursor over its range without argument
// indices. In each phase the candidates are the predicate's atoms in that
// part, or, when the first argument is bound and the predicate's
// first-argument tables were built when the cursor was made, only the run of
// that first argument. A run is a stretch of the part's ordered set, so the
// matching atoms come in the same order either way. A program without tables
// (kaldro-d) always walks the whole part.
#include <utility>

#include "core/program.h"
#include "grounder/cell.h"
#include "grounder/variant_c/grounding_dictionary.h"

namespace {

// The first and the last phase of each range.
int firstPhase(INTERPRETATIONS_RANGE range) { return range == rDeltaNF ? 2 : 0; }
int lastPhase(INTERPRETATIONS_RANGE range) { return range == rI ? 1 : 3; }

}  // namespace

bool cell::atEnd() const { return instances.current == instances.end; }

// No index objects exist here; the table flag is taken when the cursor is
// positioned, where the literal is known.
void cell::takeIndexParameter(INDEX_TYPE const*) {
    idxPar = -1;
    useIndex = false;
}

void cell::findByIndices(NG_LITERAL const& literal, TERM const* substitution, FIRST_ARGUMENT_TABLE const& table) {
    TERM const& first = literal.atom.getParam(0);
    TERM const& key = first.isVariable() ? substitution[first.index] : first;
    auto found = table.find(key);
    if (found != table.end()) instances = found->second;
}

bool cell::enterPhase(NG_LITERAL const& literal, INTERPRET const* Delta, TERM const* substitution, INDEX_TYPE*,
                      int newPhase) {
    phase = newPhase;
    unsigned p = literal.atom.getPredicate();
    instances.name = &ATOM::Predicates.getItem(p);
    instances.predicate = p;
    INTERPRET const* source = newPhase < 2 ? &I : Delta;
    if (!source) {
        static ATOMSET const nothing;
        instances.current = instances.end = nothing.end();
        return false;
    }
    ATOMSET const& set = newPhase % 2 == 0 ? source->positive[p] : source->undefined[p];
    if (useIndex) {
        instances.current = instances.end = set.end();
        findByIndices(literal, substitution, firstArgumentTable(static_cast<FIRST_ARGUMENT_PART>(newPhase), p, set));
    } else {
        instances.current = set.begin();
        instances.end = set.end();
    }
    return !atEnd();
}

void cell::setpInstances(NG_LITERAL const& literal, INTERPRET const* Delta, TERM const* substitution,
                         INDEX_TYPE* index) {
    unsigned p = literal.atom.getPredicate();
    // The flag is fixed for the cursor's life: tables built later are not
    // used, and the first argument's value does not change while it lives.
    useIndex = !argStatus.empty() && !argStatus[0] && firstArgumentTablesBuilt(p);
    if (predType == PREDICATE_NAMES::TYPE_EDB) {
        ATOMSET const& facts = std::as_const(EDB)[p];
        instances.name = &ATOM::Predicates.getItem(p);
        instances.predicate = p;
        instances.current = useIndex ? facts.end() : facts.begin();
        instances.end = facts.end();
        if (useIndex) findByIndices(literal, substitution, firstArgumentTable(faFacts, p, facts));
        return;
    }
    for (int next = firstPhase(range); next <= lastPhase(range); ++next)
        if (enterPhase(literal, Delta, substitution, index, next)) return;
}

void cell::goToNextSubstAtom(NG_LITERAL const& literal, INTERPRET const&, INTERPRET const* Delta,
                             TERM const* substitution, INDEX_TYPE* index) {
    instances.advance();
    if (!atEnd() || predType != PREDICATE_NAMES::TYPE_IDB) return;
    while (phase < lastPhase(range))
        if (enterPhase(literal, Delta, substitution, index, phase + 1)) return;
}
