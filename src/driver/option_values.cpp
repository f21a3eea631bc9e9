#include "driver/option_values.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <iostream>
#include <string>

bool isSuffix(char const* name, char const* suffix) {
    if (!name || !suffix) return false;
    size_t nameLength = std::strlen(name), suffixLength = std::strlen(suffix);
    return nameLength >= suffixLength && std::strcmp(name + nameLength - suffixLength, suffix) == 0;
}

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Both readNumberOption forms: the value is read wide, so that every bound
// check is exact and an overflowing number is simply out of range.
template <typename Target>
bool readBoundedNumber(char const* prefix, char const* argument, Target* target, long long low, long long high) {
    size_t prefixLength = std::strlen(prefix);
    if (std::strncmp(argument, prefix, prefixLength) != 0) return false;
    long long value = 0;
    if (ReadWholeNumber(argument + prefixLength, &value) && low <= value && value <= high) {
        *target = static_cast<Target>(value);
    } else {
        std::cerr << "Argument to " << prefix << "<n> must be an integer between " << low << " and " << high
                  << " (inclusive) - ignored.\n";
    }
    return true;
}

// Reads the run of digits at `p` into `value` and moves `p` past it. Fails,
// leaving `p` where it was, when there is no digit or the number does not
// fit an unsigned.
bool readDigits(char const*& p, unsigned& value) {
    if (!isDigit(*p)) return false;
    unsigned long long number = 0;
    char const* q = p;
    for (; isDigit(*q); ++q) {
        number = number * 10 + static_cast<unsigned>(*q - '0');
        if (number > UINT_MAX) return false;
    }
    value = static_cast<unsigned>(number);
    p = q;
    return true;
}

// The warnings of one comma-separated list of unsigned values.
struct ListWarnings {
    char const* bad;           // followed by the unread rest and "'"
    char const* badDelimiter;  // followed by the delimiter and "'"; null: a bad delimiter counts as `bad`
    char const* terminatedByComma;
    char const* empty;
};

// Reads elements with `readElement` until the text ends or a fault stops it;
// elements are separated by single commas.
template <typename ReadElement>
void readCommaList(char const* p, std::vector<unsigned>& values, ListWarnings const& warnings,
                   ReadElement readElement) {
    while (*p) {
        unsigned value = 0;
        if (!readElement(p, value)) {
            std::cerr << warnings.bad << p << "'\n";
            break;
        }
        values.push_back(value);
        if (*p == ',') {
            if (*++p == '\0') std::cerr << warnings.terminatedByComma << '\n';
            continue;
        }
        if (*p == '\0') break;
        if (warnings.badDelimiter)
            std::cerr << warnings.badDelimiter << *p << "'\n";
        else
            std::cerr << warnings.bad << p << "'\n";
        break;
    }
    if (values.empty()) std::cerr << warnings.empty << '\n';
}

// Owns the names cut out of filter lists; the filter sets point into it for
// the rest of the run.
std::deque<std::string>& copiedFilterNames() {
    static std::deque<std::string> names;
    return names;
}

}  // namespace

bool ReadWholeNumber(char const* text, long long* value) {
    char* end = nullptr;
    errno = 0;
    long long number = std::strtoll(text, &end, 10);
    if (*end != '\0' || errno == ERANGE) return false;
    *value = number;
    return true;
}

bool readNumberOption(char const* prefix, char const* argument, int* target, int low, int high) {
    return readBoundedNumber(prefix, argument, target, low, high);
}

bool readNumberOption(char const* prefix, char const* argument, unsigned* target, unsigned low, unsigned high) {
    return readBoundedNumber(prefix, argument, target, low, high);
}

unsigned ReadUnsignedValue(char const* text) {
    char const* p = text;
    while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
    bool negative = *p == '-';
    if (*p == '-' || *p == '+') ++p;
    unsigned long long magnitude = 0;
    for (; isDigit(*p); ++p) {
        magnitude = magnitude * 10 + static_cast<unsigned>(*p - '0');
        if (magnitude > UINT_MAX) return UINT_MAX;
    }
    unsigned value = static_cast<unsigned>(magnitude);
    return negative ? 0u - value : value;
}

void ParseFilteredPredicates(char const* list, std::set<char const*, string_less>& names) {
    if (!list) return;
    char const* piece = list;
    for (char const* comma; (comma = std::strchr(piece, ',')) != nullptr; piece = comma + 1) {
        std::string name(piece, comma);
        if (names.count(name.c_str()) == 0) names.insert(copiedFilterNames().emplace_back(std::move(name)).c_str());
    }
    if (*piece) names.insert(piece);
}

void ParseHeuristicSpecification(char const* argument, unsigned prefixLength, std::vector<unsigned>& sequence) {
    static constexpr ListWarnings warnings{
        "Warning: Heuristic specification is bad: '",
        "Warning: Heuristic specification contains a bad delimiter: '",
        "Warning: Heuristic specification terminated by comma.",
        "Warning: Empty heuristic specification. Using default heuristic.",
    };
    size_t skip = std::min<size_t>(prefixLength, std::strlen(argument));
    readCommaList(argument + skip, sequence, warnings, readDigits);
}

void ParseCostBoundList(char const* text, std::vector<unsigned>& bounds) {
    static constexpr ListWarnings warnings{
        "Warning: costbound specification is bad: '",
        nullptr,
        "Warning: costbound specification terminated by comma.",
        "Warning: Empty costbound specification. Using default costbound.",
    };
    readCommaList(text, bounds, warnings, [](char const*& p, unsigned& value) {
        if (*p != '_') return readDigits(p, value);
        value = UINT_MAX;  // no bound at this level
        ++p;
        return true;
    });
}
