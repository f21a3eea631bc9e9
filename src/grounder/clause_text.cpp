/*
 * Writes clauses back out in source form: rules, constraints and weak constraints go through the
 * stream operators of their atoms and bodies. Aggregate literals go through PrintWrittenTerm and
 * PrintWrittenAtom, using the variable names that the aggregate function kept.
 */
#include "grounder/clause_text.h"

#include <ostream>

#include "core/aggregate.h"
#include "core/written_names.h"

namespace {

// Weights use integer division by 1000, so a stored weight of 2500 prints as 2. A level prints
// unchanged, and a term that is neither a variable nor an integer prints nothing.
void printWeakTerm(std::ostream& out, TERM const& term, bool isWeight) {
    if (term.isVariable())
        out << '_' << term.index;
    else if (term.isInteger())
        out << (isWeight ? term.intValue() / 1000 : term.intValue());
}

// Null when the aggregate has no function or the function kept no names.
VARIABLE_NAMES const* namesOf(AGGREGATEATOM const& aggregate) {
    AGGREGATEFUNCTION const* function = aggregate.getFunction();
    return function ? function->variableNames.get() : nullptr;
}

// A guard as aggregate literals print it (a variable, an integer, nothing
// for any other term), with the written name of a variable.
void printWrittenGuard(std::ostream& out, TERM const& term, VARIABLE_NAMES const* names) {
    if (term.isVariable() || term.isInteger()) PrintWrittenTerm(out, term, names);
}

}  // namespace

void printRuleAsWritten(std::ostream& out, NG_RULE const& rule) {
    // A rule without a head prints from " :- " on, and one with neither head nor body prints only
    // the period.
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

void printVariableAsWritten(std::ostream& out, unsigned variable, AGGREGATEATOM const& aggregate) {
    PrintWrittenTerm(out, TERM::variable(variable), namesOf(aggregate));
}

void printAggregateLiteralAsWritten(std::ostream& out, NG_LITERAL const& literal) {
    AGGREGATEATOM const* aggregate = literal.atom.isAggregate() ? literal.atom.getAggregate() : nullptr;
    AGGREGATEFUNCTION const* function = aggregate ? aggregate->getFunction() : nullptr;
    // Without a function or its names there is nothing to rename, so the literal falls back to its
    // ordinary stream form.
    if (!function || !function->variableNames) {
        out << literal;
        return;
    }
    VARIABLE_NAMES const* names = function->variableNames.get();
    if (literal.negative) out << "not ";
    printWrittenGuard(out, aggregate->lower.term, names);
    out << (aggregate->lower.inclusive ? " <= " : " < ") << function->getKindName();
    // A set replaced by rewriting prints as written. Otherwise it is rebuilt from the function's
    // variables and its auxiliary atom, for example "{A,B : q(A,B)}", with nothing after the colon
    // when there is no auxiliary atom.
    if (function->writtenSet) {
        out << *function->writtenSet;
    } else {
        out << '{';
        for (std::size_t i = 0; i < function->variables.size(); ++i) {
            if (i) out << ',';
            PrintWrittenTerm(out, function->variables[i], names);
        }
        out << " : ";
        if (ATOM const* aux = function->getAuxAtom()) PrintWrittenAtom(out, *aux, names);
        out << '}';
    }
    out << (aggregate->upper.inclusive ? " <= " : " < ");
    printWrittenGuard(out, aggregate->upper.term, names);
}
