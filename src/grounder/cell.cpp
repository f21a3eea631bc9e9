#include "grounder/cell.h"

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
    if (literal.atom.isAggregate()) return;
    TERMS const* args = literal.atom.getParams();
    if (!args) return;
    for (TERM const& term : *args) {
        bool binds = term.isVariable() && substitution[term.index].isNull();
        argStatus.push_back(binds);
        if (binds) allBound = false;
    }
}

