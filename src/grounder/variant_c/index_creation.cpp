// kaldro-c and kaldro-d build no argument indices: a body is joined as it
// is ordered. kaldro-c's first-argument tables are filled while the body
// ordering asks the dictionary for its counts, so there is nothing to
// prepare before a join or a new semi-naive variant.
#include "grounder/grounding.h"

void GROUNDING::computeIndicesOnDemand(OrderedBody const&) {}
