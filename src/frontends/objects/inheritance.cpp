#include "frontends/objects/inheritance.h"

#include <memory>
#include <string>

#include "core/program.h"
#include "frontends/objects/object_arguments.h"
#include "frontends/objects/object_precedence.h"
#include "language/statement_builders.h"

namespace {

using RULE = TRULE<ATOM, TLITERAL<ATOM>>;
using BODY = TCONJUNCTION<TLITERAL<ATOM>>;

// The default object's tables are the program's own.
bool isDefaultObject(OID const& object) { return object.facts == &EDB; }

// "__ovr"p(o, V0, ..., Vn-1) :- ¬p(Vn, V0, ..., Vn-1), "__prec"(Vn, o): the
// atom p(...) of `object` is overridden when its complement holds in a more
// specific object. Only the predicate and arity of `atom` matter.
void addOverridingAtomRule(OID const& object, ATOM const& atom) {
    unsigned const n = atom.getArity();
    std::string const complement = compl_predname(atom.getName());
    auto const [index, known] = ATOM::Predicates.find(complement.c_str());
    if (known && ATOM::Predicates.arities[index] < n + 1) ATOM::Predicates.arities[index] = n + 1;

    std::vector<TERM> headArguments{object.term};
    std::vector<TERM> complementArguments{TERM::variable(n)};
    for (unsigned k = 0; k < n; ++k) {
        headArguments.push_back(TERM::variable(k));
        complementArguments.push_back(TERM::variable(k));
    }
    std::vector<TERM> const precedence{TERM::variable(n), object.term};

    std::string const name = std::string("__ovr") + atom.getName();
    auto head = std::make_unique<TDISJUNCTION<ATOM>>();
    head->emplace_back(name.c_str(), &headArguments, PREDICATE_NAMES::TYPE_IDB);
    auto body = std::make_unique<BODY>();
    body->add(TLITERAL<ATOM>(ATOM(complement.c_str(), &complementArguments, PREDICATE_NAMES::TYPE_UNKNOWN), false));
    body->add(TLITERAL<ATOM>(ATOM("__prec", &precedence, PREDICATE_NAMES::TYPE_UNKNOWN), false));
    IDB.emplace_back(std::move(head), std::move(body));
}

// The default object's facts are `EDB` itself: the sets of complementary
// predicates are rebuilt with the object argument (it comes first in every
// atom of a set, so the order within a set is kept).
void rewriteDefaultFacts(OID const& object) {
    for (ATOMSET& set : EDB) {
        if (set.empty() || !set.begin()->occursComplementary()) continue;
        ATOMSET rewritten;
        for (ATOM atom : set) {
            addOIDParam(atom, object.term);
            rewritten.insert(rewritten.end(), std::move(atom));
        }
        set = std::move(rewritten);
    }
}

// A predicate may have become rule-defined after the object's facts were
// read; its facts then join the rules, as the parser does for the facts of
// the default object, since rule-defined predicates are not looked up in
// `EDB`.
void storeFact(ATOM&& fact) {
    if (fact.getType() == PREDICATE_NAMES::TYPE_IDB)
        IDB.emplace_back(std::make_unique<TDISJUNCTION<ATOM>>(1, std::move(fact)), nullptr);
    else
        EDB.add(std::move(fact));
}

// Every head atom, as written, is overridden below `object`.
bool isDefeasible(OID const& object, RULE const& rule) {
    if (!object.defeasible || !rule.head || rule.head->empty()) return false;
    for (ATOM const& atom : *rule.head)
        if (!object.defeasible->count(atom)) return false;
    return true;
}

void rewriteRule(OID const& object, RULE& rule, unsigned& ruleID) {
    bool const defeasible = isDefeasible(object, rule);
    addOIDParamInRule(object, rule);
    if (!defeasible) return;
    std::string const name = "__ovr" + std::to_string(ruleID++);
    addOverrideToDefeasibleRule(object, rule, name.c_str());
}

// A fact that a more specific object contradicts is a rule without body
// that can be overridden like any other; its predicate, and with it the
// facts of that predicate stored so far, join the rules.
void rewriteObjectFacts(OID const& object, unsigned& ruleID) {
    for (ATOMSET const& set : *object.facts) {
        for (ATOM const& fact : set) {
            if (object.defeasible && object.defeasible->count(fact)) {
                makeRuleDefined(fact);
                RULE rule(std::make_unique<TDISJUNCTION<ATOM>>(1, fact), nullptr);
                rewriteRule(object, rule, ruleID);
                IDB.push_back(std::move(rule));
                continue;
            }
            ATOM rewritten(fact);
            if (rewritten.occursComplementary()) addOIDParam(rewritten, object.term);
            storeFact(std::move(rewritten));
        }
    }
}

}  // namespace

void addOverrideToDefeasibleRule(OID const& object, RULE& rule, char const* name) {
    std::vector<TERM> arguments{object.term};
    addHeadParamsWithoutOIDs(&arguments, *rule.head);
    if (!rule.body) rule.body = std::make_unique<BODY>();
    rule.body->add(TLITERAL<ATOM>(ATOM(name, &arguments, PREDICATE_NAMES::TYPE_UNKNOWN), true));

    auto head = std::make_unique<TDISJUNCTION<ATOM>>();
    head->emplace_back(name, &arguments, PREDICATE_NAMES::TYPE_IDB);
    auto body = std::make_unique<BODY>();
    for (ATOM const& atom : *rule.head) {
        std::string const overriding = std::string("__ovr") + atom.getName();
        body->add(TLITERAL<ATOM>(ATOM(overriding.c_str(), atom.getParams(), PREDICATE_NAMES::TYPE_UNKNOWN), false));
    }
    IDB.emplace_back(std::move(head), std::move(body));
}

void InheritanceRewritingRules(OID const& object, unsigned& ruleID) {
    if (isDefaultObject(object)) {
        rewriteDefaultFacts(object);
        // Rules appended while these are rewritten are complete already.
        std::size_t const written = IDB.size();
        for (std::size_t i = 0; i < written; ++i) {
            RULE rule = std::move(IDB[i]);  // IDB may grow (and move) meanwhile
            rewriteRule(object, rule, ruleID);
            IDB[i] = std::move(rule);
        }
        return;
    }
    rewriteObjectFacts(object, ruleID);
    for (RULE const& written : *object.rules) {
        RULE rule(written);
        rewriteRule(object, rule, ruleID);
        IDB.push_back(std::move(rule));
    }
}

void InheritanceRewriting(std::vector<OID> const& objects, bool fullPrecedence) {
    bool precedenceMade = false;
    unsigned ruleID = 0;  // numbers the defeasible rules across all objects
    for (OID const& object : objects) {
        // Where the full relation would enter "__prec", so that the
        // predicates keep their order.
        bool const hasParents = object.parents && !object.parents->empty();
        if (fullPrecedence)
            generateOIDPrecedence(object, object.parents.get(), objects);
        else if (hasParents && !precedenceMade)
            generateNeededPrecedence(objects);
        precedenceMade = precedenceMade || hasParents;
        if (object.defeasible)
            for (ATOM const& atom : *object.defeasible) addOverridingAtomRule(object, atom);
        InheritanceRewritingRules(object, ruleID);
    }
    for (auto& constraint : Constraints) addOIDParamInBody(&constraint.body, firstFreeVariable(&constraint.body));
    // Weak constraints too: left as written, their atoms would no longer
    // match any atom of the grown predicates and would never count.
    for (auto& weak : WConstraints) addOIDParamInBody(&weak.body, firstFreeVariable(&weak.body));
}
