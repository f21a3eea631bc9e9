// kaldro-c keeps first-argument tables beside the counts.
#include "grounder/first_argument_tables/first_argument_dictionary.h"

std::unique_ptr<DBDICTIONARY> makeGroundingDictionary() { return std::make_unique<FIRST_ARGUMENT_DICTIONARY>(); }
