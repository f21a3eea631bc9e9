#include "grounder/clause_text.h"

#include <ostream>

namespace {

void printWeakTerm(std::ostream& out, TERM const& term, bool isWeight) {
    if (term.isVariable())
        out << '_' << term.index;
    else if (term.isInteger())
        out << (isWeight ? term.intValue() / 1000 : term.intValue());
}

}  // namespace

void printRuleAsWritten(std::ostream& out, NG_RULE const& rule) {
    if (rule.head)
        for (auto atom = rule.head->begin(); atom != rule.head->end(); ++atom) {
            if (atom != rule.head->begin()) out << " v ";
            out << *atom;
        }
    if (rule.body) out << " :- " << *rule.body;
    out << '.';
}

void printConstraintAsWritten(std::ostream& out, NG_CONSTRAINT const& constraint) {
    out << ":- " << constraint.body << '.';
}

void printWeakConstraintAsWritten(std::ostream& out, NG_WEAKCONSTRAINT const& weakConstraint) {
    out << ":~ " << weakConstraint.body << ". [";
    printWeakTerm(out, weakConstraint.weight, true);
    out << ':';
    printWeakTerm(out, weakConstraint.level, false);
    out << ']';
}
