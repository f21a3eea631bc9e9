#include "grounder/probe_atom.h"

ATOM const& PROBE_ATOMS::instance(ATOM const& pattern, TERM const* substitution) {
    unsigned predicate = pattern.getPredicate();
    if (predicate >= probes_.size()) probes_.resize(predicate + 1);
    std::unique_ptr<ATOM>& probe = probes_[predicate];
    unsigned arity = pattern.getArity();
    if (!probe || probe->getArity() != arity) probe = std::make_unique<ATOM>(predicate, std::vector<TERM>(arity));
    if (arity == 0) return *probe;
    // The probe is our own non-const object; the atom interface only hands
    // out its arguments read-only, so they are rewritten through that view.
    auto& args = const_cast<std::vector<TERM>&>(*probe->getParams());
    std::vector<TERM> const& from = *pattern.getParams();
    for (unsigned i = 0; i < arity; ++i) {
        TERM const& term = from[i];
        args[i] = term.isVariable() && !substitution[term.index].isNull() ? substitution[term.index] : term;
    }
    return *probe;
}
