#include "grounder/cell.h"

#include "core/aggregate.h"
#include "core/program.h"

void cell::init(NG_LITERAL const& literal, TERM const* substitution, INTERPRET const* Delta,
                INTERPRETATIONS_RANGE r, INDEX_TYPE* index) {
    predType = literal.atom.getType();
    range = r;
    phase = 0;
    builtinCounter = 0;
    builtinCounter2 = 0;
    hasInstances = false;
    useIndex = false;
    useRuns = false;
    idxPar = -1;
    idxTable = nullptr;
    idxCurrent = idxEnd = NO_ENTRY;
    initializeStatus(literal, substitution);
    if (predType == PREDICATE_NAMES::TYPE_BUILTIN || literal.atom.isAggregate() || allBound) return;
    chooseLookup(literal, Delta, index);
    hasInstances = true;
    setpInstances(literal, Delta, substitution, index);
}

void cell::initializeStatus(NG_LITERAL const& literal, TERM const* substitution) {
    allBound = true;
    argStatus.clear();
    if (AGGREGATEATOM const* aggregate = literal.atom.getAggregate()) {
        // One bit: the literal assigns its guard variable, which nothing
        // before it has bound. An earlier literal's binding is never this
        // literal's to undo, whatever an earlier instance of it did.
        TERM const& guard = aggregate->lower.term;
        argStatus.push_back(aggregate->assignment && !literal.negative && guard.isVariable() &&
                            substitution[guard.index].isNull());
        return;
    }
    TERMS const* args = literal.atom.getParams();
    if (!args) return;
    for (TERM const& term : *args) {
        bool binds = term.isVariable() && substitution[term.index].isNull();
        argStatus.push_back(binds);
        if (binds) allBound = false;
    }
}

