// The lookup argument of a cell: among the arguments bound when the cell is
// made, the one whose number of distinct values lies closest to the size of
// the literal's relation.
#include <cmath>

#include "grounder/cell.h"
#include "grounder/selectivity_dictionary.h"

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
