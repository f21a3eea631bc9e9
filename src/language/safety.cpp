/*
 * Implements the syntactic safety test. savesTerm decides whether one literal binds a term, Saves
 * asks that of each body literal, and isSafe checks the variables of each non-binding literal
 * against Saves; for an aggregate it checks the guards and the inner non-binding literals. A rule
 * also needs each head variable saved. Saves scans the whole body once per variable.
 */
#include "language/safety.h"

#include "core/aggregate.h"
#include "language/builtin_atoms.h"
#include "language/literal_roles.h"

namespace {

bool savesTerm(NonGroundLiteral const& literal, TERM const& t) {
    ATOM const& atom = literal.atom;
    // This equality test comes before the sign test, so a negated equality also saves. For
    // example, X == 3 saves X, but X == Y saves neither.
    if (atom.getPredicate() == BUILTIN_EQ && IsBuiltin(atom)) {
        TERMS const& sides = ArgumentsOf(atom);
        return sides.size() == 2 &&
               ((sides[0] == t && IsConstantTerm(sides[1])) || (sides[1] == t && IsConstantTerm(sides[0])));
    }
    if (literal.negative) return false;
    // Only the lower guard of an assigning aggregate counts; its inner literals never save an
    // outer term.
    if (atom.isAggregate()) return IsAssigningAggregate(atom) && atom.getAggregate()->lower.term == t;
    return !IsComparison(atom) && HasArgument(atom, t);
}

bool variablesSaved(ATOM const& atom, NonGroundBody const& body, NonGroundBody const* alsoBy = nullptr) {
    for (TERM const& t : ArgumentsOf(atom))
        if (t.isVariable() && !Saves(body, t) && !(alsoBy && Saves(*alsoBy, t))) return false;
    return true;
}

bool guardSaved(AGGREGATEGUARD const& guard, NonGroundBody const& body) {
    // A constant guard needs no binding.
    return !guard.term.isVariable() || Saves(body, guard.term);
}

// A tested aggregate: its variable guards are bound by the body, and the
// literals of its conjunction that would themselves be tested are bound by
// the body or by the conjunction.
bool aggregatePasses(AGGREGATEATOM const& aggregate, NonGroundBody const& body) {
    if (!guardSaved(aggregate.lower, body) || !guardSaved(aggregate.upper, body)) return false;
    AGGREGATEFUNCTION const* function = aggregate.getFunction();
    if (!function) return true;
    for (NonGroundLiteral const& inner : function->conjunction)
        if (IsNonBindingLiteral(inner) && !variablesSaved(inner.atom, body, &function->conjunction)) return false;
    return true;
}

}  // namespace

bool Saves(NonGroundBody const& body, TERM const& t) {
    for (NonGroundLiteral const& literal : body)
        if (savesTerm(literal, t)) return true;
    return false;
}

bool isSafe(NonGroundBody const& body) {
    for (NonGroundLiteral const& literal : body) {
        // A binding literal supplies its own variables, so it needs no test.
        if (!IsNonBindingLiteral(literal)) continue;
        AGGREGATEATOM const* aggregate = literal.atom.getAggregate();
        bool const passes = aggregate ? aggregatePasses(*aggregate, body) : variablesSaved(literal.atom, body);
        if (!passes) return false;
    }
    return true;
}

bool isSafe(NonGroundRule const& rule) {
    if (rule.head) {
        for (ATOM const& atom : *rule.head)
            for (TERM const& t : ArgumentsOf(atom))
                if (t.isVariable() && !(rule.body && Saves(*rule.body, t))) return false;
    }
    return !rule.body || isSafe(*rule.body);
}

bool safeWeights(std::pair<TERM, TERM> const& weightAndLevel, NonGroundBody const& body) {
    // A constant weight or level needs no binding.
    auto const saved = [&body](TERM const& t) { return !t.isVariable() || Saves(body, t); };
    return saved(weightAndLevel.first) && saved(weightAndLevel.second);
}
