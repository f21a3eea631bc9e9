// Option settings under which a program must keep its answers: they change
// how KALDRO grounds and searches, never what it finds.
#pragma once

#include "program.h"

#include <cstdint>
#include <string>
#include <vector>

namespace difftest {

using OptionSetting = std::vector<std::string>;

// One or two settings drawn from the seed; magic sets only where the
// program allows them (magicSetsAllowed).
std::vector<OptionSetting> drawOptionSettings(std::uint64_t seed, bool magicSets);

// Magic sets end the run on a query with a variable or over a predicate
// that only facts define; any other query leaves them to say on the
// standard error stream why they do not apply.
bool magicSetsAllowed(Program const& program);

// The standard error output of a run without the lines in which magic sets
// say that they leave the program unchanged.
std::string withoutMagicSetsNotes(std::string const& err);

// The setting joins bodies in their written order ("-OGo0", also through
// "-O0" unless a later "-OGo1"/"-OGo2" brings reordering back).
bool keepsWrittenOrder(OptionSetting const& setting);

// What KALDRO prints, and ends with status 1, when the written order puts
// a comparison before the literals that bind its variables.
extern char const* const writtenOrderRefusal;

// Whether some body of the program has such a comparison, so that a run
// that keeps the written order may refuse it. Only literals that are not
// negated bind: atoms and arithmetic built-ins, not aggregates. The rule
// made for an aggregate's conjunction puts built-ins before atoms, so a
// comparison there comes before its binding too.
bool writtenOrderMayRefuse(Program const& program);

} // namespace difftest
