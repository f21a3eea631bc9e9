// Aggregate literals: collecting the ground set and the bounds of the
// aggregate's value from the atoms derived so far, and deciding whether the
// literal can still be true.
#include <iostream>

#include "core/aggregate.h"
#include "core/user_error.h"
#include "grounder/grounding.h"

namespace {

// A guard's value; a guard that is neither an integer nor bound to one
// ends the run with `message` and the literal.
long long guardValue(AGGREGATEGUARD const& guard, TERM const* substitution, char const* message,
                     NG_LITERAL const* literal, ATOM const& atom) {
    TERM const& term = guard.term.isVariable() ? substitution[guard.term.index] : guard.term;
    if (term.isInteger()) return term.intValue();
    std::cout.flush();
    std::cerr << message << (literal && literal->negative ? "not " : "") << atom << std::endl;
    EndOnUserError(1);
}

// Guards of a comparison aggregate must be integers before the set is
// collected.
void checkGuards(AGGREGATEATOM const& aggregate, TERM const* substitution, NG_LITERAL const* literal,
                 ATOM const& atom) {
    if (aggregate.assignment) return;
    if (aggregate.lower.term.isVariable())
        guardValue(aggregate.lower, substitution, "Lower guard must be an integer in ", literal, atom);
    if (aggregate.upper.term.isVariable())
        guardValue(aggregate.upper, substitution, "Upper guard must be an integer in ", literal, atom);
}

}  // namespace

bool GROUNDING::MatchAggregate(NG_LITERAL const& literal, TERM* slots) {
    return collectAggregate(literal.atom, &literal, slots);
}

bool GROUNDING::MatchAggregate(ATOM const& aggregateAtom, TERM* slots) {
    return collectAggregate(aggregateAtom, nullptr, slots);
}

bool GROUNDING::collectAggregate(ATOM const& aggregateAtom, NG_LITERAL const* literal, TERM* slots) {
    // The join keeps the running bounds and the ground set in the clause's
    // own aggregate function; the program containers are mutable.
    AGGREGATEATOM* aggregate = const_cast<ATOM&>(aggregateAtom).getAggregate();
    AGGREGATEFUNCTION* function = aggregate ? aggregate->getFunction() : nullptr;
    if (!function || function->conjunction.empty()) return true;
    // The instance always owns its (possibly empty) ground set, so that it
    // is interned as its own set.
    if (!function->groundSet) function->groundSet = std::make_unique<AGGREGATESET>();
    NG_LITERAL const& auxLiteral = function->conjunction[0];
    ATOM const& aux = auxLiteral.atom;
    unsigned q = aux.getPredicate();
    if (sizeInI[q] == 0) {
        function->finishBounds();
        return true;
    }
    checkGuards(*aggregate, slots, literal, aggregateAtom);

    cell& c = aggregateCell;
    c.init(auxLiteral, slots, nullptr, rI, indexOf(q));
    bool factsOnly = isFactsOnlyAtom(aux);
    TERM const valueTerm = function->variables.empty() ? TERM::nullConst() : function->variables[0];
    while (Match(auxLiteral, c, slots)) {
        TERM t = valueTerm.isVariable() ? slots[valueTerm.index] : valueTerm;
        ATOM const& a = instance(aux, slots);
        if (factsOnly ? facts.find(a) != nullptr : derived.inIPositive(derived.find(a)))
            function->updateBounds(t, true);
        else
            function->groundSet->insert(AGGREGATEELEMENT(t, GATOM(a)));
        function->updateBounds(t);
        Restore(auxLiteral, c.argStatus, slots);
    }
    function->finishBounds();
    return true;
}

bool GROUNDING::checkViolatedAggregate(NG_LITERAL const& literal, TERM* slots) {
    AGGREGATEATOM* aggregate = mutableAggregate(literal);
    AGGREGATEFUNCTION* function = aggregate ? aggregate->getFunction() : nullptr;
    if (!function) return false;
    if (function->isUndefinedOnEmptySet()) return true;
    long long lowerBound = function->lowerBound;
    long long upperBound = function->upperBound;
    TERM const& lower = aggregate->lower.term;
    if (lower.isVariable() && slots[lower.index].isNull() && aggregate->assignment && !literal.negative) {
        ATOM const* aux = function->getAuxAtom();
        if (aux && !certain[aux->getPredicate()]) {
            std::cout.flush();
            std::cerr << "Aggregate function cannot be applied on disjunctive or unstratified predicates, if it is "
                         "used in an assignment with an unbounded variable."
                      << std::endl;
            status = 2;
            return false;
        }
        slots[lower.index] = TERM::integer(function->lowerBound);
        return false;
    }
    // A guard variable bound by an earlier literal makes the aggregate a
    // comparison.
    if (lower.isVariable()) aggregate->assignment = false;
    long long a = guardValue(aggregate->lower, slots, "Lower guard must be an integer in ", &literal, literal.atom);
    long long b = guardValue(aggregate->upper, slots, "Upper guard must be an integer in ", &literal, literal.atom);
    long long lo = aggregate->lower.inclusive ? a : a + 1;
    long long hi = aggregate->upper.inclusive ? b : b - 1;
    if (lo > hi || upperBound < lo || lowerBound > hi) return !literal.negative;
    if (lowerBound >= lo && upperBound <= hi && function->certainlyHasValue()) return literal.negative;
    return false;
}
