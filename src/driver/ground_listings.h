#pragma once
// The listings of the ground program after grounding ("--print-gidb",
// "--print-gconstraints", "--print-gwconstraints", "--print-interpret")
// and the printed instantiation of "-instantiate", on standard output.
#include <iosfwd>

// The listings selected by the PRINT_LISTING bits of `mask` (ground rules,
// ground constraints, ground weak constraints, the interpretation), in that
// order.
void PrintGroundListings(std::ostream& out, unsigned mask);

// The instantiation: the facts (unless "-nofacts"), the atoms derived true,
// the residual ground program and, with "-satlike", the table of ground
// atoms.
void PrintInstantiation(std::ostream& out);
