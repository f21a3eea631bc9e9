/*
 * Writes the pre-grounding listings chosen by the bits of the mask, always in the order facts,
 * rules, constraints, weak constraints. Facts go on one line, inside braces. The other three kinds
 * go through printListing, one entry per line.
 */
#include "driver/program_listings.h"

#include <ostream>

#include "core/program.h"
#include "driver/driver_settings.h"
#include "driver/rule_text.h"

namespace {

// A weight prints as its integer part (weights are held in thousandths), a
// level as its value, a variable as "_" and its number.
void printWeightOrLevel(std::ostream& out, TERM const& term, bool isWeight) {
    // A term that is neither a variable nor an integer prints nothing. A weight of 2500
    // thousandths prints 2, because the division drops the fraction.
    if (term.isVariable())
        out << '_' << static_cast<unsigned>(term.index);
    else if (term.isInteger() && isWeight)
        out << static_cast<unsigned>(term.intValue() / 1000);
    else if (term.isInteger())
        out << term.intValue();
}

void printFacts(std::ostream& out) {
    out << '{';
    // Each fact is followed by a space, so two facts print as "{a b }".
    for (ATOMSET const& set : EDB)
        for (ATOM const& fact : set) out << fact << ' ';
    out << '}' << '\n';
}

}  // namespace

void PrintProgramListings(std::ostream& out, unsigned mask) {
    if (mask & PRINT_FACTS) printFacts(out);
    if (mask & PRINT_RULES) printListing(out, IDB, [&](auto const& rule) { printRuleText(out, rule); });
    if (mask & PRINT_CONSTRAINTS)
        printListing(out, Constraints, [&](auto const& constraint) { out << ":- " << constraint.body << '.'; });
    if (mask & PRINT_WEAK_CONSTRAINTS)
        printListing(out, WConstraints, [&](auto const& weak) {
            // Gives, for example, ":~ p. [2:1]".
            out << ":~ " << weak.body << ". [";
            printWeightOrLevel(out, weak.weight, true);
            out << ':';
            printWeightOrLevel(out, weak.level, false);
            out << ']';
        });
}
