#pragma once
// The usage texts of the command line.
#include <ostream>

// Writes the usage line with the invocation name; the short form adds a
// pointer to "-help", the full form every front-end and option, with the
// current plan-cache size.
void printUsage(std::ostream& out, bool full);
