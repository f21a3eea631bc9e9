// Debugging printers of the generator's counters and occurrence lists.
#include <iostream>

#include "core/options.h"
#include "generator/model_generator.h"

namespace {

// A ground atom as the listings print it: its number with "-satlike",
// unless it is an aggregate atom.
void printAtom(std::ostream& out, unsigned a) {
    GATOM atom(a);
    if (OptionPrintSATlike && !atom.getAtom().isAggregate())
        out << a;
    else
        out << atom;
}

// Head atoms are joined by " v ", and " :- " with the body follows only when there is a body, so a
// fact ends right after its head.
void printRule(std::ostream& out, GRULE const& rule) {
    if (rule.head) {
        for (std::size_t i = 0; i < rule.head->size(); ++i) {
            if (i != 0) out << " v ";
            printAtom(out, (*rule.head)[i].index);
        }
    }
    if (rule.body) {
        out << " :- ";
        print_list(out, rule.body->begin(), rule.body->end(), ", ");
    }
    out << '.';
}

// A constraint has no head, so it prints as ":- " and its comma-separated body.
void printConstraint(std::ostream& out, GCONSTRAINT const& constraint) {
    out << ":- ";
    print_list(out, constraint.body.begin(), constraint.body.end(), ", ");
    out << '.';
}

}  // namespace

// Entry r of ruleCounters belongs to rule r. For example, a rule with two undefined head atoms,
// one undefined positive body literal and none negative prints "has 2/1/0".
void MODEL_GENERATOR::PrintGruleCounters(std::ostream& out) const {
    for (std::size_t r = 0; r < rules.size(); ++r) {
        printRule(out, rules[r]);
        // Before the counters are set up (no search yet) they print as 0.
        RULE_COUNTERS counters = r < ruleCounters.size() ? ruleCounters[r] : RULE_COUNTERS{};
        out << " has " << counters.undefinedHead << '/' << counters.undefinedPosBody << '/' << counters.undefinedNegBody
            << " undefined literals in H/B+/B-\n";
    }
}

void MODEL_GENERATOR::PrintGconstraintCounters(std::ostream& out) const {
    for (std::size_t c = 0; c < constraints.size(); ++c) {
        printConstraint(out, constraints[c]);
        // Before the counters are set up (no search yet) they print as 0.
        OPEN_BODY counters = c < constraintCounters.size() ? constraintCounters.open[c] : OPEN_BODY{};
        out << " has " << counters.undefinedPosBody << '/' << counters.undefinedNegBody
            << " undefined literals in B+/B-\n";
    }
}

void MODEL_GENERATOR::PrintGatomRulesConstraints(std::ostream& out) const {
    out << "Ground atoms and where they occur:\n";
    // Prints one kind of occurrence of atom a: the rules first, then the constraints. It prints
    // nothing, not even the title, when both lists are empty for a. Head occurrences pass no
    // constraint lists, since constraints have no head.
    auto section = [&](char const* title, OCCURRENCE_LISTS const& ruleLists, OCCURRENCE_LISTS const* constraintLists,
                       unsigned a) {
        bool noRules = ruleLists.empty(a);
        bool noConstraints = !constraintLists || constraintLists->empty(a);
        if (noRules && noConstraints) return;
        out << '\t' << title << '\n';
        for (std::uint32_t r : ruleLists[a]) {
            out << "\t   ";
            printRule(out, rules[r]);
            out << '\n';
        }
        if (constraintLists)
            for (std::uint32_t c : (*constraintLists)[a]) {
                out << "\t   ";
                printConstraint(out, constraints[c]);
                out << '\n';
            }
    };
    // Atoms that occur in no rule or constraint are skipped. Each listed atom shows its count of
    // potentially supporting rules, then up to three sections in head, positive-body and
    // negative-body order.
    for (unsigned a = 0; a < headRules.atoms(); ++a) {
        bool occurs = !headRules.empty(a) || !posBodyRules.empty(a) || !negBodyRules.empty(a) ||
                      !posBodyConstraints.empty(a) || !negBodyConstraints.empty(a);
        if (!occurs) continue;
        printAtom(out, a);
        out << " has " << potentiallySupportingRules[a] << " rule(s) potentially supporting it and occurs\n";
        section("in the head of ", headRules, nullptr, a);
        section("in the positive body of ", posBodyRules, &posBodyConstraints, a);
        section("in the negative body of ", negBodyRules, &negBodyConstraints, a);
    }
}
