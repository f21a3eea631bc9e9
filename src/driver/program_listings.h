#pragma once
// The listings of the program before grounding ("--print-edb",
// "--print-idb", "--print-constraints", "--print-wconstraints"), on
// standard output.
#include <iosfwd>

// The listings selected by the PRINT_LISTING bits of `mask` (facts, rules,
// constraints, weak constraints), in that order.
void PrintProgramListings(std::ostream& out, unsigned mask);
