/*
 * Rewrites atoms of complementary predicates so that each carries an object argument. A rule's
 * head atoms get the object's term, while each positive body literal gets a fresh variable
 * numbered from `firstFreeVariable` upward. Default-negated literals, and the literals inside
 * aggregates, are replaced by "__proj"p atoms; the rule defining "__proj"p is appended to `IDB`
 * the first time that name is needed. Whenever a predicate's atoms first gain the extra argument,
 * its stored arity in `ATOM::Predicates.arities` grows by one.
 */
#include "frontends/objects/object_arguments.h"

#include <algorithm>
#include <memory>

#include "core/aggregate.h"
#include "core/program.h"

namespace {

using BODY = TCONJUNCTION<TLITERAL<ATOM>>;

// An aggregate literal never gets an object argument itself; only the literals it ranges over are
// rewritten, through `project`.
bool isComplementary(ATOM const& atom) { return !atom.isAggregate() && atom.occursComplementary(); }

// Raises `highest` to one more than every variable number among `terms`.
template <class LIST>
void noteVariables(LIST const* terms, unsigned& highest) {
    // An atom without arguments has no term list and leaves `highest` as it is. For example, terms
    // V0 and V3 make `highest` at least 4.
    if (!terms) return;
    for (TERM const& term : *terms)
        if (term.isVariable()) highest = std::max(highest, static_cast<unsigned>(term.index) + 1);
}

void noteVariable(TERM const& term, unsigned& highest) {
    if (term.isVariable()) highest = std::max(highest, static_cast<unsigned>(term.index) + 1);
}

// The variables V0 ... V(count-1).
std::vector<TERM> firstVariables(unsigned count) {
    std::vector<TERM> variables;
    variables.reserve(count + 1);
    for (unsigned k = 0; k < count; ++k) variables.push_back(TERM::variable(k));
    return variables;
}

// "__proj"p(V0, ..., Vn-1) :- p(Vn, V0, ..., Vn-1): p holds in some object.
// `p` is a default-negated atom as written, without an object argument.
void addProjectionRule(ATOM const& p, char const* projectionName) {
    unsigned const n = p.getArity();
    // The arity is raised only while it still equals the written arity n. Once some atom of p has
    // its object, the arity is already n + 1 and stays there. For example, p/2 becomes arity 3,
    // and the body atom is p(V2, V0, V1).
    unsigned& arity = ATOM::Predicates.arities[p.getPredicate()];
    if (arity == n) ++arity;
    std::vector<TERM> const headArguments = firstVariables(n);
    std::vector<TERM> bodyArguments{TERM::variable(n)};
    bodyArguments.insert(bodyArguments.end(), headArguments.begin(), headArguments.end());

    auto head = std::make_unique<TDISJUNCTION<ATOM>>();
    head->emplace_back(projectionName, &headArguments, PREDICATE_NAMES::TYPE_IDB);
    auto body = std::make_unique<BODY>();
    body->add(TLITERAL<ATOM>(ATOM(p.getName(), &bodyArguments, PREDICATE_NAMES::TYPE_UNKNOWN), false));
    IDB.emplace_back(std::move(head), std::move(body));
}

// An atom p(t) of a complementary predicate becomes "__proj"p(t), which
// holds when p(t) holds in some object. Default-negated literals and the
// atoms an aggregate ranges over read p so: neither may pick one object, and
// an aggregate counts each value once however many objects hold it.
void project(ATOM& atom) {
    if (!isComplementary(atom)) return;
    std::string const projectionName = std::string("__proj") + atom.getName();
    // Once the projection name is known, later atoms of the same predicate reuse the existing
    // rule, so the rule is appended once per predicate.
    if (!ATOM::Predicates.find(projectionName.c_str()).second) addProjectionRule(atom, projectionName.c_str());
    // The projected atom keeps the written arguments and has no object argument.
    atom = ATOM(projectionName.c_str(), atom.getParams(), PREDICATE_NAMES::TYPE_UNKNOWN);
}

}  // namespace

std::string compl_predname(char const* name) {
    // Only a leading '-' is stripped, so "-p" gives "p" and "p" gives "-p".
    if (name[0] == '-') return std::string(name + 1);
    return "-" + std::string(name);
}

void addOIDParam(ATOM& atom, TERM const& object) {
    std::vector<TERM> arguments;
    // An atom without arguments ends up with the object as its only argument.
    if (TERMS const* params = atom.getParams()) arguments = params->toVector();
    unsigned const before = static_cast<unsigned>(arguments.size());
    arguments.insert(arguments.begin(), object);
    atom.setParams(&arguments);
    unsigned& storedArity = ATOM::Predicates.arities[atom.getPredicate()];
    // For example, p(a, b) with stored arity 2 becomes p(o, a, b), and the arity becomes 3. The
    // next atom of p, also written with 2 arguments, finds 3 and leaves it.
    if (before == storedArity) ++storedArity;
}

unsigned firstFreeVariable(BODY const* body) {
    unsigned highest = 0;
    if (!body) return highest;
    for (TLITERAL<ATOM> const& literal : *body) {
        AGGREGATEATOM const* aggregate = literal.atom.getAggregate();
        if (!aggregate) {
            noteVariables(literal.atom.getParams(), highest);
            continue;
        }
        // The guards of an aggregate may be variables, so they count toward the highest variable
        // number.
        noteVariable(aggregate->lower.term, highest);
        noteVariable(aggregate->upper.term, highest);
        if (AGGREGATEFUNCTION const* function = aggregate->getFunction()) {
            noteVariables(&function->variables, highest);
            for (TLITERAL<ATOM> const& inner : function->conjunction) noteVariables(inner.atom.getParams(), highest);
        }
    }
    return highest;
}

void addOIDParamInBody(BODY* body, unsigned firstFree) {
    if (!body) return;
    // Each positive complementary literal takes the next free variable. In p(X), q(Y) the two
    // literals get different object variables and may hold in different objects.
    for (auto literal = body->begin(); literal != body->pos_end(); ++literal)
        if (isComplementary(literal->atom)) addOIDParam(literal->atom, TERM::variable(firstFree++));
    // Under default negation the projected literal is false as soon as p holds in any object.
    for (auto literal = body->neg_begin(); literal != body->end(); ++literal) project(literal->atom);
    // Inner literals of aggregates are projected whatever their sign, after the positive and
    // negative passes above.
    for (TLITERAL<ATOM>& literal : *body)
        if (AGGREGATEATOM* aggregate = literal.atom.getAggregate())
            if (AGGREGATEFUNCTION* function = aggregate->getFunction())
                for (TLITERAL<ATOM>& inner : function->conjunction) project(inner.atom);
}

void addOIDParamInRule(OID const& object, TRULE<ATOM, TLITERAL<ATOM>>& rule) {
    if (rule.head)
        for (ATOM& atom : *rule.head)
            if (isComplementary(atom)) addOIDParam(atom, object.term);
    // The first free variable is computed before any object variable is added, so the fresh
    // variables lie above every variable the body had.
    if (rule.body) addOIDParamInBody(rule.body.get(), firstFreeVariable(rule.body.get()));
}

void addHeadParamsWithoutOIDs(std::vector<TERM>* terms, TDISJUNCTION<ATOM> const& head) {
    for (ATOM const& atom : head) {
        TERMS const* arguments = atom.getParams();
        if (!arguments || arguments->empty()) continue;
        auto from = arguments->begin();
        // This skips the first argument, which expects `addOIDParamInRule` to have already put the
        // object there.
        if (isComplementary(atom)) ++from;
        terms->insert(terms->end(), from, arguments->end());
    }
}
