/*
 * Defines the shared interning tables and the term operations over them. constant and integer turn
 * a text or a value into a dense index, and integer also appends the value to IntegerValues.
 * compare, printTo and hashTermWord read the values back through those indices.
 */
#include "core/term.h"

#include <ostream>

INTERN_TABLE<NAMES_ITEM> TERM::Strings;
INTERN_TABLE<int> TERM::Integers;
std::vector<int> TERM::IntegerValues;

std::uint32_t hashNameBytes(char const* text, std::uint32_t seed) {
    std::uint32_t h = seed;
    // For "ab" with seed 0, h becomes 97, then 5·97 + 98 = 583. Bytes above 127 add negative
    // values, and the sum wraps modulo 2^32.
    for (; *text; ++text) h = 5 * h + static_cast<std::uint32_t>(static_cast<signed char>(*text));
    return h;
}

TERM TERM::constant(std::string_view text) {
    return TERM(STRING, static_cast<std::int32_t>(Strings.intern(text)));
}

TERM TERM::integer(int value) {
    auto [index, added] = Integers.internKey(value);
    // Only a new value is appended, so a repeated value adds nothing to IntegerValues.
    if (added) IntegerValues.push_back(value);
    return TERM(INTEGER, static_cast<std::int32_t>(index));
}

int TERM::compare(TERM const& a, TERM const& b) {
    if (a.kind != b.kind) return a.kind < b.kind ? -1 : 1;
    switch (a.kind) {
    case INTEGER: {
        if (a.index == b.index) return 0;
        int x = a.intValue();
        int y = b.intValue();
        // Integers compare by value, not by index: 5 interned before 3 gets the smaller index yet
        // compares greater.
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    case NULLCONST:
        return 0;
    default:
        return a.index < b.index ? -1 : (a.index > b.index ? 1 : 0);
    }
}

std::ostream& TERM::printTo(std::ostream& out) const {
    switch (kind) {
    case VARIABLE:
        return out << '_' << index;
    case STRING:
        return out << text();
    case INTEGER:
        return out << intValue();
    default:
        return out << "NullConst";
    }
}

std::ostream& operator<<(std::ostream& out, TERM const& term) { return term.printTo(out); }

std::uint32_t hashTermWord(TERM const& term) {
    switch (term.kind) {
    case TERM::STRING:
        return static_cast<std::uint32_t>(term.index);
    case TERM::INTEGER:
        // An odd multiplier is a bijection on 32-bit words, so distinct
        // values hash apart; the offset keeps small values away from the
        // small indices of constants.
        return static_cast<std::uint32_t>(term.intValue()) * 0x9E3779B1u + 0x7F4A7C15u;
    default:
        return 0;
    }
}
