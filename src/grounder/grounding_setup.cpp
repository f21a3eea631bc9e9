// Set-up and release of the grounder's tables.
#include "core/options.h"
#include "grounder/grounding.h"
#include "grounder/index_type.h"
#include "grounder/selectivity_dictionary.h"

GROUNDING::GROUNDING(DEPGRAPH<ATOM> const* graph, bool instantiate) : depGraph(graph), instantiateOnly(instantiate) {
    // Sizes the index slots to the predicates known now; init sizes them again to the count at
    // that time.
    indices.resize(ATOM::Predicates.size());
}

GROUNDING::~GROUNDING() = default;

void GROUNDING::init() {
    // Every substitution slot is unbound, and every per-predicate array is sized to the current
    // predicate count.
    for (TERM& slot : substitution) slot = TERM::nullConst();
    Delta = std::make_unique<INTERPRET>();
    NF = std::make_unique<INTERPRET>();
    unsigned n = ATOM::Predicates.size();
    certain = std::make_unique<bool[]>(n);
    complete = std::make_unique<bool[]>(n);
    sizeInI = std::make_unique<unsigned[]>(n);
    sizeInDelta = std::make_unique<unsigned[]>(n);
    sizeInNF = std::make_unique<unsigned[]>(n);
    dictionary = makeGroundingDictionary();
    indexBuilt.assign(n, {});
    indices.clear();
    indices.resize(n);
    inNFList.assign(n, 0);
    nfPredicates.clear();
    deltaPredicates.clear();
    for (unsigned p = 0; p < n; ++p) {
        certain[p] = true;
        PREDICATE_NAMES::TYPE type = ATOM::Predicates.types[p];
        // Built-in and aggregate predicates are never complete. Any other predicate is complete
        // only when it belongs to no component.
        if (type == PREDICATE_NAMES::TYPE_BUILTIN || type == PREDICATE_NAMES::TYPE_AGGREGATE)
            complete[p] = false;
        else
            complete[p] = componentOfPredicate(p) == NO_COMPONENT;
        sizeInI[p] = sizeInDelta[p] = sizeInNF[p] = 0;
        // One flag per argument: a predicate may have any arity.
        indexBuilt[p].assign(ATOM::Predicates.arities[p], false);
    }
    derived.clear();
    facts.clear();
    // sizeInI starts as the number of facts of each predicate, all of which are recorded in
    // `facts`.
    for (ATOMSET const& set : EDB)
        for (ATOM const& atom : set) {
            ++sizeInI[atom.getPredicate()];
            facts.record(atom);
        }
    // Set last, so that cleanMemory frees only what was set up.
    ready = true;
}

void GROUNDING::cleanMemory() {
    // Calling it a second time, or before init, does nothing. The index vector keeps its size,
    // with each entry emptied.
    if (!ready) return;
    ready = false;
    Delta.reset();
    NF.reset();
    certain.reset();
    complete.reset();
    sizeInI.reset();
    sizeInDelta.reset();
    sizeInNF.reset();
    dictionary.reset();
    for (auto& index : indices) index.reset();
    indexBuilt.clear();
    nfPredicates.clear();
    deltaPredicates.clear();
    facts.clear();
}
