/*
 * Fixes and checks the weak-constraint weight format and turns decimal weights into integer
 * thousandths. The first format given to `checkWC` is stored in `WeakConstraintFormat` and binds
 * every later weak constraint; `WeightLevelPart` calls it before looking at the parts, then fills
 * in the default weight or level.
 */
#include "language/weak_constraint_format.h"

#include <climits>

#include "language/parse_error.h"

bool checkWC(WCType format) {
    if (WeakConstraintFormat == WC_UNSET) WeakConstraintFormat = format;
    if (WeakConstraintFormat == format) return true;
    ReportParseError("Weak constraint has different weight-format than others");
    return false;
}

int DigitsValue(std::string const& digits) {
    int value = 0;
    for (char digit : digits) value = value * 10 + (digit - '0');
    return value;
}

long long DecimalThousandths(int integerPart, std::string const& fraction) {
    if (fraction.size() > 3) ReportParseWarning("Number has more precision than supported. Truncated");
    // Example: 2.5 pads "5" to "500", giving 2500; 2.12345 keeps "123", giving 2123 after the
    // warning.
    std::string thousandths = fraction.substr(0, 3);
    thousandths.resize(3, '0');
    return static_cast<long long>(integerPart) * 1000 + DigitsValue(thousandths);
}

std::unique_ptr<TERM> WeightTerm(long long thousandths) {
    // Only the upper limit is checked; a negative weight passes here and is refused when the weak
    // constraint is stored.
    if (thousandths > INT_MAX) {
        ReportParseError("Weight is out of the supported range");
        return nullptr;
    }
    return std::make_unique<TERM>(TERM::integer(static_cast<int>(thousandths)));
}

std::unique_ptr<std::pair<TERM, TERM>> WeightLevelPart(WCType format, std::unique_ptr<TERM> weight,
                                                       std::unique_ptr<TERM> level) {
    bool const weightGiven = format == WC_WEIGHT || format == WC_WEIGHT_LEVEL;
    bool const levelGiven = format == WC_LEVEL || format == WC_WEIGHT_LEVEL;
    // The format is checked first, so a weak constraint in a mismatching format is refused even
    // when its parts are valid.
    if (!checkWC(format)) return nullptr;
    if ((weightGiven && !weight) || (levelGiven && !level)) return nullptr;
    return std::make_unique<std::pair<TERM, TERM>>(weightGiven ? *weight : TERM::integer(1000),
                                                   levelGiven ? *level : TERM::integer(1));
}
