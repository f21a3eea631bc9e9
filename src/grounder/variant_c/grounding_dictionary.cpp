// kaldro-c keeps first-argument tables beside the counts.
#include "grounder/variant_c/grounding_dictionary.h"

namespace {

// GROUNDING::init makes the one dictionary of the run, always of this kind.
FIRST_ARGUMENT_DICTIONARY* tables() { return static_cast<FIRST_ARGUMENT_DICTIONARY*>(dictionary.get()); }

}  // namespace

std::unique_ptr<DBDICTIONARY> makeGroundingDictionary() { return std::make_unique<FIRST_ARGUMENT_DICTIONARY>(); }

bool firstArgumentTablesBuilt(unsigned predicate) { return dictionary && tables()->tablesBuilt(predicate); }

FIRST_ARGUMENT_TABLE const& firstArgumentTable(FIRST_ARGUMENT_PART part, unsigned predicate, ATOMSET const& atoms) {
    return tables()->table(part, predicate, atoms);
}
