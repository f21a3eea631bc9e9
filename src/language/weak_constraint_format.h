#pragma once
// The weight and level part of a weak constraint: its format, which the
// first weak constraint of the run fixes for all others, and the fixed-point
// weights (thousandths, as integers).
#include <memory>
#include <string>
#include <utility>

#include "core/term.h"
#include "language/parser_state.h"

// Fixes the weight format when none is fixed yet. A format other than the
// fixed one is reported ("Weak constraint has different weight-format than
// others", counted) and answers false.
bool checkWC(WCType format);

// The digits of a NUMBER token as an int (the scanner lets at most nine
// digits through, so the value always fits).
int DigitsValue(std::string const& digits);

// integer.fraction in thousandths: the first three digits of the fraction,
// padded on the right with zeros. More digits are dropped with the warning
// "Number has more precision than supported. Truncated".
long long DecimalThousandths(int integerPart, std::string const& fraction);

// The weight term of `thousandths`. A weight whose thousandths do not fit a
// signed 32-bit integer is refused with a counted error; the result is null.
std::unique_ptr<TERM> WeightTerm(long long thousandths);

// The (weight, level) pair of a weak constraint written in `format`; a part
// the format leaves out is the default (weight 1 = 1000 thousandths, level 1).
// Null when the format differs from the fixed one or a given part was
// refused (null): the weak constraint is then not stored.
std::unique_ptr<std::pair<TERM, TERM>> WeightLevelPart(WCType format, std::unique_ptr<TERM> weight,
                                                       std::unique_ptr<TERM> level);
