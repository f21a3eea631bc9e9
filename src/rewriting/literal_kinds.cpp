/*
 * Finds a built-in atom's code by looking its name up in a fixed list of ten operator names; the
 * position in the list is the code.
 */
#include "rewriting/literal_kinds.h"

#include <cstring>

int builtinCodeOf(ATOM const& atom) {
    static char const* const names[10] = {"==", "!=", "<", ">", "<=", ">=", "#int", "#succ", "+", "*"};
    if (!isBuiltinAtom(atom)) return -1;
    char const* name = atom.getName();
    for (int code = 0; code < 10; ++code)
        if (std::strcmp(name, names[code]) == 0) return code;
    return -1;
}
