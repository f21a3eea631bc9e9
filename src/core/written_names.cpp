/*
 * Prints terms and atoms with the variable names the user wrote, comparisons infix and all other
 * atoms as name(arguments).
 */
#include "core/written_names.h"

#include <ostream>

namespace {

// The built-ins "==", "!=", "<", ">", "<=", ">=" have the predicate indices
// 0 to 5 and are written between their arguments.
bool isComparison(ATOM const& atom) {
    return atom.getType() == PREDICATE_NAMES::TYPE_BUILTIN && atom.getPredicate() <= 5 && atom.getArity() == 2;
}

}  // namespace

void PrintWrittenTerm(std::ostream& out, TERM const& term, VARIABLE_NAMES const* names) {
    // A null list, or a variable number past the end of the list, falls back to the term's own
    // printing.
    if (term.isVariable() && names && static_cast<std::size_t>(term.index) < names->size())
        out << (*names)[term.index];
    else
        out << term;
}

void PrintWrittenAtom(std::ostream& out, ATOM const& atom, VARIABLE_NAMES const* names) {
    if (isComparison(atom)) {
        PrintWrittenTerm(out, atom.getParam(0), names);
        out << ' ' << atom.getName() << ' ';
        PrintWrittenTerm(out, atom.getParam(1), names);
        return;
    }
    out << atom.getName();
    TERMS const* arguments = atom.getParams();
    // Without a parameter list the atom is just its name, with no parentheses.
    if (!arguments) return;
    out << '(';
    for (std::size_t i = 0; i < arguments->size(); ++i) {
        if (i) out << ',';
        PrintWrittenTerm(out, (*arguments)[i], names);
    }
    out << ')';
}
