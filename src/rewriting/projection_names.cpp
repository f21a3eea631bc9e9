/*
 * Builds the parts of projection auxiliary predicate names: free text is appended with a backslash
 * before each structuring character, and constant or variable arguments are appended as position
 * marks.
 */
#include "rewriting/projection_names.h"

namespace {

// The characters that separate the parts of a name, open a mark or begin
// the name of a built-in.
constexpr std::string_view structuring = "\\\",[]=_!<>#+*";

}  // namespace

void appendNameText(std::string& name, std::string_view text) {
    for (char c : text) {
        // For example, the predicate name q_ is appended as q\_, so it cannot read as q followed
        // by a negative built-in.
        if (structuring.find(c) != std::string_view::npos) name += '\\';
        name += c;
    }
}

void addInfoAboutInstantiatedPar(std::string& name, ATOM const& atom, unsigned argument) {
    TERM const& constant = atom.getParam(argument);
    // The position is 1-based: an integer 5 as the first argument gives "1=int[5]".
    name += std::to_string(argument + 1);
    name += '=';
    if (constant.isInteger()) {
        name += "int[";
        name += std::to_string(constant.intValue());
        name += ']';
    } else if (constant.isString()) {
        appendNameText(name, constant.text());
    } else {
        name += "NullConst";
    }
}

void addInfoAboutPar(std::string& name, ATOM const& atom, unsigned argument, std::vector<unsigned> const& latest) {
    name += std::to_string(argument + 1);
    unsigned const earlier = latest[static_cast<unsigned>(atom.getParam(argument).index)];
    // Zero means no earlier occurrence. A variable at positions 1 and 3 gives "3=1" at its second
    // occurrence.
    if (earlier != 0) {
        name += '=';
        name += std::to_string(earlier);
    }
}
