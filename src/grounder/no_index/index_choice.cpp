// Without argument indices a body is joined as it is ordered: there is
// nothing to prepare before a join or a new semi-naive variant. kaldro-c's
// first-argument tables are marked while the body ordering asks the
// dictionary for its counts.
#include "grounder/grounding.h"

void GROUNDING::computeIndicesOnDemand(OrderedBody const&) {}
