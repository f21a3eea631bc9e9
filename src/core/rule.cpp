/*
 * Writes ground bodies and ground weak constraints. The weak-constraint printer reuses the range
 * printer for each body and adds the weight and level through printWeakTerm.
 */
#include "core/rule.h"

#include <ostream>

void print_list(std::ostream& out, TCONJUNCTION<TLITERAL<GATOM>>::const_iterator first,
                TCONJUNCTION<TLITERAL<GATOM>>::const_iterator last, char const* sep) {
    for (auto literal = first; literal != last; ++literal) {
        // The separator goes before every literal but the first, so an empty range prints nothing.
        if (literal != first) out << sep;
        out << *literal;
    }
}

std::ostream& operator<<(std::ostream& out, TCONJUNCTION<TLITERAL<GATOM>> const& body) {
    print_list(out, body.begin(), body.end(), ", ");
    return out;
}

namespace {

// A weight or level: "_n" for a variable, the value (weights in whole units,
// unsigned) for an integer, nothing for any other kind.
void printWeakTerm(std::ostream& out, TERM const& term, bool isWeight) {
    if (term.isVariable()) {
        out << '_' << term.index;
    } else if (term.isInteger()) {
        // Weights are stored times 1000 and divided down with truncation: 2500 prints as 2, 999 as
        // 0.
        if (isWeight)
            out << static_cast<unsigned>(term.intValue() / 1000);
        else
            out << term.intValue();
    }
}

}  // namespace

void print_list(std::ostream& out, std::vector<TWEAKCONSTRAINT<TLITERAL<GATOM>>> const& weakConstraints,
                char const* sep) {
    for (auto weak = weakConstraints.begin(); weak != weakConstraints.end(); ++weak) {
        if (weak != weakConstraints.begin()) out << sep;
        out << ":~ ";
        print_list(out, weak->body.begin(), weak->body.end(), ", ");
        out << ". [";
        // A weight of 3000 and a level of 1 thus close the record as ". [3:1]".
        printWeakTerm(out, weak->weight, true);
        out << ':';
        printWeakTerm(out, weak->level, false);
        out << ']';
    }
}
