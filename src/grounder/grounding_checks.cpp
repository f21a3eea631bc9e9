// The checks made around each clause, unbinding after a literal, and the
// per-clause trace.
#include <iomanip>
#include <iostream>

#include "core/aggregate.h"
#include "core/options.h"
#include "grounder/clause_text.h"
#include "grounder/grounding.h"

namespace {

// Gives the aux atom of the aggregate's function, or null when the aggregate has no function.
ATOM const* auxAtomOf(AGGREGATEATOM const& aggregate) {
    AGGREGATEFUNCTION const* function = aggregate.getFunction();
    return function ? function->getAuxAtom() : nullptr;
}

// The predicate an aggregate depends on: that of the first literal of its
// conjunction, looking through one nested aggregate.
ATOM const* aggregateDependency(ATOM const& atom) {
    AGGREGATEATOM const* aggregate = atom.getAggregate();
    ATOM const* aux = aggregate ? auxAtomOf(*aggregate) : nullptr;
    // Follows exactly one level of nesting: when the aux atom is itself an aggregate, its own aux
    // atom is used instead, and this may be null. Deeper nesting is not followed.
    if (aux && aux->isAggregate() && aux->getAggregate()) aux = auxAtomOf(*aux->getAggregate());
    return aux;
}

// Same arguments: number, kinds and indices (integers by value).
bool sameArguments(ATOM const& a, ATOM const& b) {
    if (a.getArity() != b.getArity()) return false;
    // Runs only once the arities match, and compares each argument pair with TERM's operator==.
    for (unsigned i = 0; i < a.getArity(); ++i)
        if (!(a.getParam(i) == b.getParam(i))) return false;
    return true;
}

}  // namespace

unsigned GROUNDING::atomComponent(ATOM const& atom) const {
    // Without a dependency graph every atom counts as outside any component.
    return depGraph ? depGraph->getAtomComponent(atom) : NO_COMPONENT;
}

AGGREGATEATOM* GROUNDING::mutableAggregate(NG_LITERAL const& literal) {
    // The join keeps an aggregate's running bounds and ground set in the
    // clause's own aggregate function; the program containers are mutable.
    return const_cast<ATOM&>(literal.atom).getAggregate();
}

template <class CLAUSE>
bool GROUNDING::failedInstantiation(CLAUSE const& clause, bool& error) {
    // The error flag is set only for status 2, which also prints the clause. Status 0 returns
    // false and keeps the tables. Any other status, 2 included, frees the tables through
    // cleanMemory and returns true.
    error = false;
    if (status == 2) {
        error = true;
        // Standard output is flushed first, so that pending output is not mixed into the error
        // text.
        std::cout.flush();
        std::cerr << "Error occurs in " << '\n';
        printClauseAsWritten(std::cerr, clause);
        std::cerr << '\n';
    }
    if (status == 0) return false;
    cleanMemory();
    return true;
}

// These explicit instantiations let the template body stay in this file for the three clause
// kinds.
template bool GROUNDING::failedInstantiation(NG_RULE const&, bool&);
template bool GROUNDING::failedInstantiation(NG_CONSTRAINT const&, bool&);
template bool GROUNDING::failedInstantiation(NG_WEAKCONSTRAINT const&, bool&);

// Every aggregate literal must depend on a predicate whose component is known and strictly below
// the rule's. For example, with the rule in component 3, an aggregate over a predicate in
// component 2 passes, but one in component 3, or one with no dependency found, prints the error
// and returns true.
bool GROUNDING::hasUnstratifiedAggregates(NG_RULE const& rule, unsigned component) const {
    if (!rule.body) return false;
    for (NG_LITERAL const& literal : *rule.body) {
        if (!literal.atom.isAggregate()) continue;
        ATOM const* dependency = aggregateDependency(literal.atom);
        unsigned c = dependency ? depGraph->componentOf(dependency->getPredicate()) : NO_COMPONENT;
        if (c != NO_COMPONENT && c < component) continue;
        std::cout.flush();
        std::cerr << "Error on rule ";
        printRuleAsWritten(std::cerr, rule);
        std::cerr << " : the predicates appearing in the aggregate atom cannot be recursive with the head of the rule."
                  << std::endl;
        return true;
    }
    return false;
}

// Returns true when any head atom has a known component below `component`. A rule without a head
// gives false.
bool GROUNDING::isAlreadyInstantiated(NG_RULE const& rule, unsigned& component) const {
    if (!rule.head) return false;
    for (ATOM const& atom : *rule.head) {
        unsigned c = atomComponent(atom);
        if (c != NO_COMPONENT && c < component) return true;
    }
    return false;
}

// Matches heads by name only, not by arity or arguments. On a second defining rule, *rule is reset
// to null and false is returned, so true means exactly one rule. An empty program gives false.
bool GROUNDING::findSingleDefinition(TPROGRAM<NG_RULE> const& program, ATOM const& atom,
                                     NG_RULE const** rule) const {
    *rule = nullptr;
    std::string_view name = atom.getName();
    for (NG_RULE const* candidate : program) {
        if (!candidate->head) continue;
        bool defines = false;
        for (ATOM const& head : *candidate->head) defines = defines || name == head.getName();
        if (!defines) continue;
        if (*rule) {
            *rule = nullptr;
            return false;
        }
        *rule = candidate;
    }
    return *rule != nullptr;
}

// The first positive, non-aggregate rule-defined literal is the anchor. It returns true at once if
// that literal, or any later one, lies outside every component. Otherwise each later such literal
// must have the anchor's arguments, a name not seen earlier in the body, and the same single
// defining rule. All head atoms of that rule must also share arguments. Example: body p(X), q(X)
// with the one rule whose head is p(X), q(X) gives true.
bool GROUNDING::ignoreConstraint(NG_CONSTRAINT const& constraint) const {
    NG_BODY const& body = constraint.body;
    auto isRulePredicate = [](NG_LITERAL const& literal) {
        return !literal.atom.isAggregate() && literal.atom.getType() == PREDICATE_NAMES::TYPE_IDB;
    };
    auto first = body.begin();
    while (first != body.pos_end() && !isRulePredicate(*first)) ++first;
    if (first == body.pos_end()) return false;
    unsigned cp = atomComponent(first->atom);
    if (cp == NO_COMPONENT) return true;
    TPROGRAM<NG_RULE> const& program = depGraph->getComponentSubprogram(cp);
    NG_RULE const* rule = nullptr;
    if (!findSingleDefinition(program, first->atom, &rule) || first + 1 == body.pos_end()) return false;
    unsigned literals = 1;
    for (auto later = first + 1; later != body.pos_end(); ++later) {
        if (!isRulePredicate(*later)) continue;
        if (atomComponent(later->atom) == NO_COMPONENT) return true;
        if (!sameArguments(later->atom, first->atom)) return false;
        std::string_view name = later->atom.getName();
        for (auto before = body.begin(); before != later; ++before)
            if (name == before->atom.getName()) return false;
        NG_RULE const* other = nullptr;
        if (!findSingleDefinition(program, later->atom, &other) || other != rule) return false;
        ++literals;
    }
    // Reached when no later literal is rule-defined, so the anchor stands alone and the constraint
    // is kept.
    if (literals == 1) return false;
    for (ATOM const& head : *rule->head)
        if (!sameArguments(head, (*rule->head)[0])) return false;
    return true;
}

// Adds the variable index of every variable argument of every head atom. `vars` is not cleared, so
// repeated calls accumulate.
void GROUNDING::computeHeadVars(NG_RULE const& rule, HEAD_VARIABLES& vars) {
    if (!rule.head) return;
    for (ATOM const& atom : *rule.head)
        if (TERMS const* args = atom.getParams())
            for (TERM const& term : *args)
                if (term.isVariable()) vars.insert(term.index);
}

void GROUNDING::RestoreAggregate(AGGREGATEATOM& aggregate, bool assignedHere) {
    // The lower-bound variable is unbound only when this literal assigned it. The bounds and the
    // ground set are always reset, so the next instantiation starts fresh.
    if (assignedHere) substitution[aggregate.lower.term.index] = TERM::nullConst();
    if (AGGREGATEFUNCTION* function = aggregate.getFunction()) {
        function->initBounds();
        if (function->groundSet) function->groundSet->clear();
    }
}

void GROUNDING::Restore(NG_LITERAL const& literal, std::vector<bool> const& boundHere, TERM* slots) {
    if (literal.atom.isAggregate()) {
        if (AGGREGATEATOM* aggregate = mutableAggregate(literal))
            RestoreAggregate(*aggregate, !boundHere.empty() && boundHere[0]);
        return;
    }
    // An empty boundHere means the literal bound nothing.
    if (boundHere.empty()) return;
    TERMS const& args = *literal.atom.getParams();
    // boundHere[i] refers to argument i, and the slot cleared is that argument's variable index.
    // For example, p(X,Y) with {true,false} clears only X's slot.
    for (std::size_t i = 0; i < boundHere.size(); ++i)
        if (boundHere[i]) slots[args[i].index] = TERM::nullConst();
}

void GROUNDING::printTimer() const {
    TIMER const& t = timer[TIMER_CLAUSE_GROUNDING];
    // A negative field prints the error text in place of the time.
    if (t.sec < 0 || t.usec < 0) {
        std::cerr << "TIMING ERROR.";
    } else {
        char fill = std::cerr.fill(' ');
        // Seconds are space-padded to width 5 and microseconds zero-padded to width 6, so sec 2
        // and usec 4500 print as "    2.004500". The caller's fill character is restored
        // afterwards.
        std::cerr << std::setw(5) << t.sec << '.';
        std::cerr.fill('0');
        std::cerr << std::setw(6) << t.usec;
        std::cerr.fill(fill);
    }
    std::cerr << "   inst. time " << '\n'
              << "               " << "------------------------------" << '\n'
              << '\n';
}

void GROUNDING::stopTimerGroundingRule() {
    // Does nothing unless OptionStatsGrounding is set. Otherwise it zeroes both fields after
    // printing.
    if (!OptionStatsGrounding) return;
    timer[TIMER_CLAUSE_GROUNDING].stop();
    printTimer();
    timer[TIMER_CLAUSE_GROUNDING].sec = 0;
    timer[TIMER_CLAUSE_GROUNDING].usec = 0;
}

void GROUNDING::traceClause(NG_RULE const& rule) const {
    // Uses the same 15-space indent as the separator line printTimer writes.
    std::cerr << "               ";
    printRuleAsWritten(std::cerr, rule);
    std::cerr << '\n';
}

void GROUNDING::traceClause(NG_CONSTRAINT const& constraint) const {
    std::cerr << "               ";
    printConstraintAsWritten(std::cerr, constraint);
    std::cerr << '\n';
}

void GROUNDING::traceClause(NG_WEAKCONSTRAINT const& weakConstraint) const {
    std::cerr << "               ";
    printWeakConstraintAsWritten(std::cerr, weakConstraint);
    std::cerr << '\n';
}
