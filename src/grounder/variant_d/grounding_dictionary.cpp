// kaldro-d keeps the plain dictionary: counts for the body ordering, no
// tables, so its cursors walk every stored atom of a predicate.
#include "core/internal_error.h"
#include "grounder/variant_c/grounding_dictionary.h"

std::unique_ptr<DBDICTIONARY> makeGroundingDictionary() { return std::make_unique<DBDICTIONARY>(); }

bool firstArgumentTablesBuilt(unsigned) { return false; }

FIRST_ARGUMENT_TABLE const& firstArgumentTable(FIRST_ARGUMENT_PART, unsigned, ATOMSET const&) {
    InternalError("first-argument table");  // no cursor asks: no table is ever built
}
