#pragma once
// Readers of option values that only the command line uses. Faulty values
// are reported on the error stream and never end the run.
#include <set>
#include <vector>

#include "core/options.h"

// True when both are non-null and `name` ends with `suffix`, byte for byte.
bool isSuffix(char const* name, char const* suffix);

// When `argument` begins with `prefix`, reads the rest as a signed decimal
// number (leading blanks and a sign allowed; nothing at all reads as 0) and
// stores it in `*target` if the whole rest was a number within
// [low, high]; otherwise prints the "Argument to" warning and leaves
// `*target` alone. Returns whether the argument began with `prefix`.
bool readNumberOption(char const* prefix, char const* argument, int* target, int low, int high);
bool readNumberOption(char const* prefix, char const* argument, unsigned* target, unsigned low, unsigned high);

// True when all of `text` is one signed decimal number (leading blanks and a
// sign allowed; the empty text reads as 0) that fits a long long, stored in
// `*value`.
bool ReadWholeNumber(char const* text, long long* value);

// A value read the way the C library's strtoul reads base 10 on a 32-bit
// unsigned: leading blanks and a sign allowed, reading stops at the first
// non-digit, no digits give 0, a negative number wraps. A magnitude beyond
// the largest unsigned gives the largest unsigned instead of wrapping.
unsigned ReadUnsignedValue(char const* text);

// Adds the comma-separated names of `list` to `names`. A trailing comma adds
// nothing, two commas in a row add the empty name. The last name is `list`'s
// own text; the others are copies that live for the rest of the run.
void ParseFilteredPredicates(char const* list, std::set<char const*, string_less>& names);

// Appends the comma-separated unsigned numbers that follow the first
// `prefixLength` characters of `argument` to `sequence`, warning about and
// stopping at the first fault; warns when `sequence` stays empty.
void ParseHeuristicSpecification(char const* argument, unsigned prefixLength, std::vector<unsigned>& sequence);

// Appends the comma-separated cost bounds of `text` ("_" = the largest
// unsigned, no bound) to `bounds`, warning about and stopping at the first
// fault; warns when `bounds` stays empty.
void ParseCostBoundList(char const* text, std::vector<unsigned>& bounds);
