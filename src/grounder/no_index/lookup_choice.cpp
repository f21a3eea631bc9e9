// kaldro-c and kaldro-d build no argument indices. A cell whose first
// argument is bound looks it up in the dictionary's first-argument runs
// when the predicate's tables were built before the cell was made; the
// flag is fixed for the cell's life, as tables built later are not used and
// the first argument's value does not change while the cell lives. A plain
// dictionary builds none, so kaldro-d's cells always walk whole parts.
#include "grounder/cell.h"

void cell::chooseLookup(NG_LITERAL const& literal, INTERPRET const*, INDEX_TYPE const*) {
    useRuns = !argStatus.empty() && !argStatus[0] && dictionary &&
              dictionary->firstArgumentRunsBuilt(literal.atom.getPredicate());
}
