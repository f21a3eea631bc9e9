// The lookup argument of a cell of kaldro-b: among the arguments bound when
// the cell is made, the one whose number of distinct values lies closest to
// the size of the literal's relation. The cell walks an index table only
// when its predicate already has one on exactly that argument; the argument
// an index object was last prepared for does not matter here.
#include <cmath>

#include "grounder/cell.h"
#include "grounder/per_cell_choice/literal_estimates.h"
#include "grounder/selectivity_dictionary.h"

void cell::chooseLookup(NG_LITERAL const& literal, INTERPRET const* Delta, INDEX_TYPE const* index) {
    unsigned size = 0;
    bool notComplete = false;
    literalEstimates.of(literal, size, notComplete);
    idxPar = chooseParameter(literal.atom, size, notComplete, Delta);
    useIndex = isIdxAvailable(index);
}

int cell::chooseParameter(ATOM const& atom, unsigned size, bool notComplete, INTERPRET const* increment) {
    TERMS const* args = atom.getParams();
    if (!args) return -1;
    unsigned p = atom.getPredicate();
    double target = static_cast<double>(size);
    int chosen = -1;
    double best = 0.0;
    for (unsigned i = 0; i < args->size(); ++i) {
        bool candidate = !(*args)[i].isVariable() || (i < argStatus.size() && !argStatus[i]);
        if (!candidate) continue;
        if (!dictionary->isComputed(p)) dictionary->computeSelectivity(atom, notComplete, size, false, increment);
        double key = std::fabs(dictionary->distinctValues(p, i) - target);
        // Strictly smaller only: of equal keys the first argument stays.
        if (chosen == -1 || key < best) {
            chosen = static_cast<int>(i);
            best = key;
        }
    }
    return chosen;
}
