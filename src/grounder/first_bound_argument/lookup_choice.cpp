// A cell of kaldro looks up on the argument its predicate's index was last
// prepared for, when that argument is bound for the cell and has a table;
// otherwise it walks every stored atom of the predicate.
#include "grounder/cell.h"
#include "grounder/index_type.h"

void cell::chooseLookup(NG_LITERAL const&, INTERPRET const*, INDEX_TYPE const* index) {
    idxPar = index ? index->idxPar : -1;
    useIndex = isIdxAvailable(index);
}
