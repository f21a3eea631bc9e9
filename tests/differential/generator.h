// Random programs for the differential test, one per seed.
#pragma once

#include "program.h"

#include <cstdint>

namespace difftest {

// The same seed gives the same program on every machine (the generator
// draws from its own fixed pseudo-random sequence).
Program generateProgram(std::uint64_t seed);

} // namespace difftest
