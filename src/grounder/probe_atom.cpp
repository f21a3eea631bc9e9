/*
 * Hands out one reusable atom per predicate, filled in place with a pattern's arguments under a
 * substitution.
 */
#include "grounder/probe_atom.h"

ATOM const& PROBE_ATOMS::instance(ATOM const& pattern, TERM const* substitution) {
    unsigned predicate = pattern.getPredicate();
    if (predicate >= probes_.size()) probes_.resize(predicate + 1);
    std::unique_ptr<ATOM>& probe = probes_[predicate];
    unsigned arity = pattern.getArity();
    // A probe is remade when missing or of another arity, so every position written below exists.
    if (!probe || probe->getArity() != arity) probe = std::make_unique<ATOM>(predicate, nullptr, arity);
    if (arity == 0) return *probe;
    TERMS const& from = *pattern.getParams();
    for (unsigned i = 0; i < arity; ++i) {
        TERM const& term = from[i];
        probe->setParam(i, term.isVariable() && !substitution[term.index].isNull() ? substitution[term.index] : term);
    }
    return *probe;
}
