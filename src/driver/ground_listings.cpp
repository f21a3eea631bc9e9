/*
 * Writes the ground program's listings: PrintGroundListings picks them by the print bits, while
 * PrintInstantiation always prints all three ground listings after the facts and the derived
 * atoms.
 */
#include "driver/ground_listings.h"

#include <ostream>

#include "core/options.h"
#include "core/program.h"
#include "driver/driver_settings.h"
#include "driver/rule_text.h"

namespace {

void printGroundRules(std::ostream& out) {
    printListing(out, GroundIDB, [&](auto const& rule) { printRuleText(out, rule); });
}

void printGroundConstraints(std::ostream& out) {
    // A ground constraint is printed as ":- " and its body, with a closing period.
    printListing(out, GroundConstraints, [&](auto const& constraint) { out << ":- " << constraint.body << '.'; });
}

void printGroundWeakConstraints(std::ostream& out) {
    // Weak constraints go through print_list with a newline separator, so the last one gets its
    // line end from the line below.
    print_list(out, GroundWConstraints, "\n");
    out << '\n';
}

// The interpretation prints as "< {true atoms} , {undefined atoms} >", each atom followed by a
// space.
void printInterpretation(std::ostream& out) {
    out << "< {";
    for (ATOMSET const& set : I.positive)
        for (ATOM const& atom : set) out << atom << ' ';
    out << "} , {";
    for (ATOMSET const& set : I.undefined)
        for (ATOM const& atom : set) out << atom << ' ';
    out << "} >" << '\n';
}

}  // namespace

void PrintGroundListings(std::ostream& out, unsigned mask) {
    if (mask & PRINT_GROUND_RULES) printGroundRules(out);
    if (mask & PRINT_GROUND_CONSTRAINTS) printGroundConstraints(out);
    if (mask & PRINT_GROUND_WEAK_CONSTRAINTS) printGroundWeakConstraints(out);
    if (mask & PRINT_INTERPRETATION) printInterpretation(out);
}

void PrintInstantiation(std::ostream& out) {
    if (OptionPrintFacts) {
        out << "% EDB facts:" << '\n';
        for (ATOMSET const& set : EDB)
            for (ATOM const& atom : set) out << atom << '.' << '\n';
    }
    if (I.positive.countAtoms() != 0) {
        out << "% Facts derived to be true in every answer set:" << '\n';
        for (ATOMSET const& set : I.positive)
            for (ATOM const& atom : set) out << atom << '.' << '\n';
    }
    // The heading needs at least one non-empty ground listing, yet the three listings below are
    // printed either way.
    if (!GroundIDB.empty() || !GroundConstraints.empty() || !GroundWConstraints.empty())
        out << "% Residual ground instantiation of the program:" << '\n';
    printGroundRules(out);
    printGroundConstraints(out);
    printGroundWeakConstraints(out);
    if (OptionPrintSATlike)
        for (unsigned index = 0; index < GATOM::count(); ++index) out << index << '\t' << GATOM(index) << '\n';
}
