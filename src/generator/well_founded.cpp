// The consequences drawn before any choice: unsupported atoms, facts,
// constraints and weak constraints with one open literal, propagated.
#include "generator/model_generator.h"

bool MODEL_GENERATOR::ComputeWellFounded(GINTERPRET& I) {
    // The first search starts from the user's bound; a search that already
    // knows the optimum keeps the bound it reached.
    if (!acceptEqualCost) {
        costBound = std::make_unique<COST>(bound);
        if (costBoundGiven) acceptEqualCost = true;
    }

    // Atoms that no rule can support are false; one that occurs in no body
    // has no consequence to propagate. An element of an aggregate's set
    // counts as occurring in a body: the bounds of that aggregate must learn
    // that it is false, or an aggregate such as #count{...} = 0 never holds.
    for (unsigned i = 0; i < GATOMSET::SIZE && i < potentiallySupportingRules.size(); ++i) {
        if (potentiallySupportingRules[i] != 0 || aggregateAtom[i]) continue;
        bool inSomeBody = !posBodyRules.empty(i) || !negBodyRules.empty(i) || !posBodyConstraints.empty(i) ||
                          !negBodyConstraints.empty(i) || !posBodyWeakConstraints.empty(i) ||
                          !negBodyWeakConstraints.empty(i) ||
                          (i < aggregateOccurrences.size() && !aggregateOccurrences[i].empty());
        if (inSomeBody)
            Propagate_Derive_False(GATOM(i), I);
        else
            I.setValue(GATOM(i), TV_FALSE);
    }

    for (GRULE const& rule : rules)
        if (remaining(countersOf(rule)) <= 1 && !Propagate_DeriveFromRule(rule, I)) return false;

    if (!wellFoundedMode) {
        for (std::size_t c = 0; c < constraints.size(); ++c) {
            OPEN_BODY const& constraint = constraintCounters.open[c];
            if (constraint.undefinedPosBody + constraint.undefinedNegBody > 1) continue;
            if (!constraintTest(constraint, constraintAtoms, c, I)) return false;
        }
        for (std::size_t w = 0; w < weakConstraints.size(); ++w) {
            OPEN_BODY const& weak = weakConstraintCounters.open[w];
            if (weak.undefinedPosBody + weak.undefinedNegBody == 1) weakInference(w, I);
        }
    }
    return Propagate(I);
}
