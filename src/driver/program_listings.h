#pragma once
// The listings of the program before grounding ("--print-edb",
// "--print-idb", "--print-constraints", "--print-wconstraints"), on
// standard output.
#include <iosfwd>

// The listings selected by `mask` (bits 0x1 facts, 0x2 rules, 0x8
// constraints, 0x20 weak constraints), in that order.
void PrintProgramListings(std::ostream& out, unsigned mask);
