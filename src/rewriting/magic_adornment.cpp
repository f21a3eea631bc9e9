#include "rewriting/magic_adornment.h"

#include <algorithm>
#include <cstddef>
#include <set>
#include <utility>

#include "core/aggregate.h"
#include "rewriting/literal_kinds.h"

namespace {

using LITERAL = TLITERAL<ATOM>;
using RULE = TRULE<ATOM, LITERAL>;
using BOUND = std::set<TERM>;  // the variables of the rule being adorned whose values are known

bool isIdb(ATOM const& atom) { return atom.getType() == PREDICATE_NAMES::TYPE_IDB; }
bool isEdb(ATOM const& atom) { return atom.getType() == PREDICATE_NAMES::TYPE_EDB; }

bool isBound(TERM const& term, BOUND const& bound) { return !term.isVariable() || bound.count(term) != 0; }

unsigned getNumberBoundTerms(ATOM const& atom, BOUND const& bound) {
    unsigned count = 0;
    for (unsigned k = 0; k < atom.getArity(); ++k)
        if (isBound(atom.getParam(k), bound)) ++count;
    return count;
}

bool hasBoundTerms(ATOM const& atom, BOUND const& bound) { return getNumberBoundTerms(atom, bound) != 0; }

bool allVariablesBound(ATOM const& atom, BOUND const& bound) {
    return getNumberBoundTerms(atom, bound) == atom.getArity();
}

// The variables an aggregate literal needs from the rest of its rule: its
// variable guards and the variables of its conjunction's first atom that it
// does not aggregate over.
bool aggregateInputsBound(ATOM const& atom, BOUND const& bound) {
    AGGREGATEATOM const* aggregate = atom.getAggregate();
    if (!aggregate) return true;
    if (!isBound(aggregate->lower.term, bound) || !isBound(aggregate->upper.term, bound)) return false;
    AGGREGATEFUNCTION const* function = aggregate->getFunction();
    ATOM const* aux = function ? function->getAuxAtom() : nullptr;
    if (!aux) return true;
    for (unsigned k = 0; k < aux->getArity(); ++k) {
        TERM const& t = aux->getParam(k);
        bool const aggregated =
            std::find(function->variables.begin(), function->variables.end(), t) != function->variables.end();
        if (!aggregated && !isBound(t, bound)) return false;
    }
    return true;
}

// Whether `literal` can be evaluated with the bindings known so far.
bool isPermissible(LITERAL const& literal, BOUND const& bound) {
    ATOM const& atom = literal.atom;
    if (isAggregateAtom(atom)) return !literal.negative || aggregateInputsBound(atom, bound);
    if (atom.getArity() == 0) return true;
    int const code = builtinCodeOf(atom);
    if (code < 0) return !literal.negative || allVariablesBound(atom, bound);
    switch (code) {
    case BUILTIN_EQ:
    case BUILTIN_PLUS:
    case BUILTIN_TIMES:
        return hasBoundTerms(atom, bound);  // one known side determines the others
    case BUILTIN_INT:
    case BUILTIN_SUCC:
        return literal.negative && allVariablesBound(atom, bound);
    default:
        return allVariablesBound(atom, bound);
    }
}

// Whether `a` ranks at least as high as `b`. Aggregate literals, which have
// no arguments to pass bindings through, rank below all other literals.
bool isPreferable(LITERAL const& a, LITERAL const& b, BOUND const& bound) {
    bool const aggregateA = isAggregateAtom(a.atom);
    bool const aggregateB = isAggregateAtom(b.atom);
    if (aggregateA || aggregateB) return aggregateB;
    bool const propositionalA = a.atom.getArity() == 0;
    bool const propositionalB = b.atom.getArity() == 0;
    if (isEdb(a.atom) && propositionalA) return true;
    if (isEdb(b.atom) && propositionalB) return false;
    if (isIdb(b.atom) && propositionalB) return true;
    if (isIdb(a.atom) && propositionalA) return false;
    bool const boundA = hasBoundTerms(a.atom, bound);
    bool const boundB = hasBoundTerms(b.atom, bound);
    bool const evaluatedA = isEdb(a.atom) || isBuiltinAtom(a.atom);  // no further rules behind it
    if (boundA && !boundB) return true;
    if (boundA && boundB) {
        if (evaluatedA) return true;
        if (isIdb(b.atom)) return getNumberBoundTerms(a.atom, bound) >= getNumberBoundTerms(b.atom, bound);
    }
    if (boundA || boundB) return false;
    return evaluatedA || isIdb(b.atom);
}

// "b" for every argument that is a constant or a bound variable, "f" for
// every other one.
std::string adornmentFor(ATOM const& atom, BOUND const& bound) {
    std::string adornment;
    for (unsigned k = 0; k < atom.getArity(); ++k) adornment += isBound(atom.getParam(k), bound) ? 'b' : 'f';
    return adornment;
}

ATOM buildAdornedAtom(ATOM const& atom, std::string const& adornment) {
    std::string const name = std::string(atom.getName()) + "#" + adornment;
    return ATOM(name.c_str(), atom.getParams(), atom.getType());
}

// Adds the variables at the "b" positions of an adorned atom.
void getBoundVars(ATOM const& adorned, BOUND& bound) {
    std::string_view const adornment = adornmentOf(adorned.getName());
    for (unsigned k = 0; k < adorned.getArity() && k < adornment.size(); ++k)
        if (adornment[k] == 'b' && adorned.getParam(k).isVariable()) bound.insert(adorned.getParam(k));
}

// The worklist algorithm of the adornment; names are scheduled once.
class Adornment {
public:
    explicit Adornment(std::vector<RULE> const& rules) : rules_(rules) {}

    void schedule(std::string const& name) {
        if (seen_.insert(name).second) worklist_.push_back(name);
    }

    // Schedules, unadorned, the IDB predicates an aggregate ranges over.
    void keepAggregateRules(ATOM const& aggregate) {
        AGGREGATEATOM const* a = aggregate.getAggregate();
        AGGREGATEFUNCTION const* function = a ? a->getFunction() : nullptr;
        if (!function) return;
        for (LITERAL const& literal : function->conjunction)
            if (isIdb(literal.atom)) schedule(literal.atom.getName());
    }

    // Adorns the subprogram of every scheduled name, the latest first,
    // until no name is left.
    void drain() {
        while (!worklist_.empty()) {
            std::string const name = std::move(worklist_.back());
            worklist_.pop_back();
            adornSubprogram(name);
        }
    }

    std::vector<ADORNED_RULE> takeRules() { return std::move(adorned_); }

private:
    void adornSubprogram(std::string const& name);
    ADORNED_RULE adornRule(RULE const& rule, std::string const& name);
    void adornAndAddLiteralToBody(LITERAL const& literal, std::vector<LITERAL>& body, BOUND const& bound);

    std::vector<RULE> const& rules_;
    std::set<std::string, std::less<>> seen_;  // names already scheduled
    std::vector<std::string> worklist_;        // names still to adorn, a stack
    std::vector<ADORNED_RULE> adorned_;        // the adorned rules, in order made
};

void Adornment::adornSubprogram(std::string const& name) {
    auto const [predicate, found] = ATOM::Predicates.find(getUnadornedName(name).c_str());
    if (!found) return;
    for (RULE const& rule : rules_)
        if (rule.head && !rule.head->empty() && rule.head->front().getPredicate() == predicate)
            adorned_.push_back(adornRule(rule, name));
}

ADORNED_RULE Adornment::adornRule(RULE const& rule, std::string const& name) {
    ADORNED_RULE result;
    BOUND bound;
    ATOM const& head = rule.head->front();
    if (head.getArity() > 0) {
        result.head.push_back(ATOM(name.c_str(), head.getParams(), head.getType()));
        getBoundVars(result.head.front(), bound);
    } else {
        result.head.push_back(head);
    }
    if (!rule.body) return result;
    result.hasBody = true;

    std::vector<LITERAL> remaining(rule.body->begin(), rule.body->end());
    while (!remaining.empty()) {
        std::size_t best = remaining.size();
        for (std::size_t i = 0; i < remaining.size(); ++i) {
            if (!isPermissible(remaining[i], bound)) continue;
            if (best == remaining.size() || !isPreferable(remaining[best], remaining[i], bound)) best = i;
        }
        if (best == remaining.size()) break;
        LITERAL const& taken = remaining[best];
        adornAndAddLiteralToBody(taken, result.body, bound);
        // A literal with a known argument binds its variables; a negative
        // one never binds anything, so its variables stay free for the
        // literals after it.
        if (!taken.negative && taken.atom.getArity() > 0 && hasBoundTerms(taken.atom, bound))
            for (unsigned k = 0; k < taken.atom.getArity(); ++k)
                if (taken.atom.getParam(k).isVariable()) bound.insert(taken.atom.getParam(k));
        remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(best));
    }
    for (LITERAL const& literal : remaining) adornAndAddLiteralToBody(literal, result.body, bound);
    return result;
}

void Adornment::adornAndAddLiteralToBody(LITERAL const& literal, std::vector<LITERAL>& body, BOUND const& bound) {
    ATOM const& atom = literal.atom;
    if (isIdb(atom) && atom.getArity() > 0) {
        ATOM adorned = buildAdornedAtom(atom, adornmentFor(atom, bound));
        schedule(adorned.getName());
        body.emplace_back(std::move(adorned), literal.negative);
        return;
    }
    if (isIdb(atom)) schedule(atom.getName());
    if (isAggregateAtom(atom)) keepAggregateRules(atom);
    body.push_back(literal);
}

}  // namespace

std::string_view adornmentOf(std::string_view name) {
    std::size_t const hash = name.rfind('#');
    if (hash == std::string_view::npos || hash + 1 == name.size()) return {};
    std::string_view const adornment = name.substr(hash + 1);
    bool const onlyBoundFree = adornment.find_first_not_of("bf") == std::string_view::npos;
    return onlyBoundFree ? adornment : std::string_view();
}

std::string getUnadornedName(std::string_view name) {
    std::string_view const adornment = adornmentOf(name);
    if (adornment.empty()) return std::string(name);
    return std::string(name.substr(0, name.size() - adornment.size() - 1));
}

std::vector<ADORNED_RULE> adorn(TCONJUNCTION<LITERAL> const& query, std::vector<RULE> const& rules,
                                std::vector<TWEAKCONSTRAINT<LITERAL>> const& weakConstraints,
                                TCONJUNCTION<LITERAL>& adornedQuery) {
    Adornment adornment(rules);
    BOUND const none;
    for (LITERAL const& literal : query) {
        ATOM const& atom = literal.atom;
        if (!isIdb(atom)) continue;
        if (atom.getArity() == 0) {
            adornedQuery.add(literal);
            adornment.schedule(atom.getName());
            continue;
        }
        ATOM adorned = buildAdornedAtom(atom, adornmentFor(atom, none));
        adornment.schedule(adorned.getName());
        adornedQuery.add(LITERAL(std::move(adorned), false));
    }
    adornment.drain();
    // What the weak constraints range over keeps its rules, after those the
    // query reaches.
    for (TWEAKCONSTRAINT<LITERAL> const& weak : weakConstraints) {
        for (LITERAL const& literal : weak.body) {
            if (isIdb(literal.atom)) adornment.schedule(literal.atom.getName());
            if (isAggregateAtom(literal.atom)) adornment.keepAggregateRules(literal.atom);
        }
    }
    adornment.drain();
    return adornment.takeRules();
}
