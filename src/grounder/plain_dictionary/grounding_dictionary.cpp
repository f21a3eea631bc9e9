// The plain dictionary: counts for the body ordering, no tables, so no
// cursor ever finds a first-argument run.
#include "grounder/selectivity_dictionary.h"

std::unique_ptr<DBDICTIONARY> makeGroundingDictionary() { return std::make_unique<DBDICTIONARY>(); }
