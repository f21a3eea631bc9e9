/*
 * Validates and stores the "#const" definitions in the shared NamedConstants table. Each
 * definition checks its name first, then its value, and stores it by name. ReportParseError only
 * prints and counts, so a reported name or value is still stored. A name stored before is reported
 * and keeps its first value.
 */
#include "language/named_constants.h"

#include <cstring>
#include <string>

#include "language/parse_error.h"
#include "language/parser_state.h"
#include "language/terms.h"

namespace {

// Only ASCII 'A' to 'Z' count; an empty name fails the test because its first byte is 0.
bool beginsUpperCase(char const* name) { return name[0] >= 'A' && name[0] <= 'Z'; }

void defineConstant(char const* name, TERM const& value) {
    // emplace leaves an existing entry untouched and returns false in second, so the first value
    // wins.
    if (!NamedConstants.emplace(NAMES_ITEM(name), value).second) printRedefinitionError(name);
}

}  // namespace

void checkConstantName(char const* name) {
    if (beginsUpperCase(name)) ReportParseError("a constant name cannot start with a capital letter");
    std::size_t const length = std::strlen(name);
    // The length test keeps a lone quote from counting as both ends; for example, "\"a\"" has
    // length 3 and is refused.
    if (length >= 2 && name[0] == '"' && name[length - 1] == '"')
        ReportParseError("a constant name cannot be a quoted string");
    if (TERM::Strings.find(std::string_view(name)).second)
        ReportParseError(std::string("constant term '") + name + "' already used");
}

void printRedefinitionError(char const* name) {
    ReportParseError(std::string("cannot redefine named constant '") + name + "'");
}

void DefineIntegerConstant(char const* name, int value) {
    checkConstantName(name);
    checkNewNumber(value);
    defineConstant(name, TERM::integer(value));
}

void DefineSymbolicConstant(char const* name, char const* value) {
    checkConstantName(name);
    if (beginsUpperCase(value)) ReportParseError("a variable cannot be assigned to a named constant");
    defineConstant(name, TERM::constant(value));
}
