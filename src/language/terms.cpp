/*
 * Builds terms from names and numbers. A name with an upper-case initial is a variable numbered in
 * `LocalVariables`, and a defined named constant replaces an identifier. Integers are checked
 * against `MaxInteger`, while `MaxIntegerSeen` keeps the largest one read, so a later #maxint can
 * be checked against numbers read before it.
 */
#include "language/terms.h"

#include <string>

#include "core/options.h"
#include "language/parse_error.h"
#include "language/parser_state.h"

TERM newTERM(char const* name) {
    // Only an initial ASCII 'A' to 'Z' makes a variable; every other name becomes a constant.
    if (name[0] >= 'A' && name[0] <= 'Z') return TERM::variable(LocalVariables.number(name));
    return TERM::constant(name);
}

std::vector<TERM> newTERMS(TERM const* a, TERM const* b, TERM const* c) {
    std::vector<TERM> terms{*a};
    if (b) terms.push_back(*b);
    // `c` is ignored whenever `b` is null.
    if (b && c) terms.push_back(*c);
    return terms;
}

TERM IdentifierTerm(char const* name) {
    auto constant = NamedConstants.find(NAMES_ITEM(name));
    if (constant != NamedConstants.end()) return constant->second;
    return newTERM(name);
}

TERM AnonymousVariable() { return TERM::variable(LocalVariables.fresh()); }

void checkNewNumber(int value) {
    // -1 means no bound is set. A reported value still raises `MaxIntegerSeen`.
    if (MaxInteger != -1 && MaxInteger < value) ReportParseError("number outside of given integer range");
    if (value > MaxIntegerSeen) MaxIntegerSeen = value;
}

TERM NumberTerm(int value) {
    checkNewNumber(value);
    return TERM::integer(value);
}

TERM MaxintTerm() {
    if (MaxInteger == -1) {
        ReportParseError("#maxint used but no upper integer bound (option -N) given");
        // Setting the bound to 0 makes a later "#maxint = ..." statement warn and be ignored
        // instead of setting it.
        MaxInteger = 0;
    }
    return TERM::integer(MaxInteger);
}

TERM NegatedTerm(TERM const& term) {
    ReportParseError("Cannot use true negation for terms");
    return term;
}

void MaxintStatement(TERM const& value) {
    if (MaxInteger != -1) {
        ReportParseWarning("Cannot redefine #maxint. Ignoring this definition");
        return;
    }
    if (!value.isInteger()) {
        ReportParseError("syntax error in #maxint statement");
        return;
    }
    MaxInteger = value.intValue();
    // Example: after the number 50 has been read, "#maxint = 20." is reported, and 20 stays the
    // bound.
    if (MaxInteger < MaxIntegerSeen)
        ReportParseError("#maxint must not be less than the maximum integer (" + std::to_string(MaxIntegerSeen) +
                         ") occurring in input");
}
