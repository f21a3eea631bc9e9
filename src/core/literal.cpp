/*
 * Prints literals and non-ground bodies; only the ground literal's form depends on an option.
 */
#include "core/literal.h"

#include <ostream>

#include "core/options.h"

std::ostream& operator<<(std::ostream& out, TLITERAL<ATOM> const& literal) {
    if (literal.negative) out << "not ";
    return out << literal.atom;
}

std::ostream& operator<<(std::ostream& out, TLITERAL<GATOM> const& literal) {
    if (literal.negative) out << "not ";
    // With "-satlike" an ordinary ground atom prints as its bare number, while an aggregate atom
    // still prints in full.
    if (OptionPrintSATlike && !literal.atom.getAtom().isAggregate()) return out << literal.atom.index;
    return out << literal.atom;
}

std::ostream& operator<<(std::ostream& out, TCONJUNCTION<TLITERAL<ATOM>> const& body) {
    for (auto literal = body.begin(); literal != body.end(); ++literal) {
        if (literal != body.begin()) out << ", ";
        out << *literal;
    }
    return out;
}
