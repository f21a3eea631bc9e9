#include "rewriting/magic_sets.h"

#include <algorithm>
#include <iostream>
#include <memory>
#include <sstream>
#include <utility>
#include <vector>

#include "core/program.h"
#include "rewriting/magic_adornment.h"

namespace {

using LITERAL = TLITERAL<ATOM>;
using BODY = TCONJUNCTION<LITERAL>;
using HEAD = TDISJUNCTION<ATOM>;
using RULE = TRULE<ATOM, LITERAL>;

bool isIdb(ATOM const& atom) { return atom.getType() == PREDICATE_NAMES::TYPE_IDB; }

// Whether `atom` is adorned with at least one bound argument: only such an
// atom has a magic atom.
bool hasMagicAtom(ATOM const& atom) {
    return atom.getArity() > 0 && adornmentOf(atom.getName()).find('b') != std::string_view::npos;
}

// The magic atom of an adorned atom: its bound arguments, in order.
ATOM magic(ATOM const& adorned) {
    std::string_view const adornment = adornmentOf(adorned.getName());
    std::vector<TERM> bound;
    for (unsigned k = 0; k < adorned.getArity() && k < adornment.size(); ++k)
        if (adornment[k] == 'b') bound.push_back(adorned.getParam(k));
    std::string const name = std::string("_") + adorned.getName();
    return ATOM(name.c_str(), &bound, adorned.getType());
}

RULE makeRule(ATOM head, std::unique_ptr<BODY> body) {
    auto h = std::make_unique<HEAD>();
    h->push_back(std::move(head));
    return RULE(std::move(h), std::move(body));
}

// The magic rules: for every adorned body literal with a bound argument,
// its magic atom follows from the head's magic atom and the literals the
// sideways passing took before it. A head without a magic atom (no
// argument, or none bound) is asked for unconditionally, so its magic rules
// rest on those literals alone.
std::vector<RULE> generate(std::vector<ADORNED_RULE> const& adorned) {
    std::vector<RULE> magicRules;
    for (ADORNED_RULE const& rule : adorned) {
        ATOM const& head = rule.head.front();
        bool const headMagic = hasMagicAtom(head);
        for (LITERAL const& literal : rule.body) {
            if (!hasMagicAtom(literal.atom) || literal.atom == head) continue;
            auto body = std::make_unique<BODY>();
            if (headMagic) body->add(LITERAL(magic(head), false));
            for (LITERAL const& before : rule.body) {
                if (before == literal) break;
                body->add(before);
            }
            if (body->empty()) body.reset();
            magicRules.push_back(makeRule(magic(literal.atom), std::move(body)));
        }
    }
    return magicRules;
}

// The adorned rules, each restricted to the tuples asked for by its head's
// magic atom, with positive literals before negative ones.
std::vector<RULE> modify(std::vector<ADORNED_RULE> const& adorned) {
    std::vector<RULE> modified;
    for (ADORNED_RULE const& rule : adorned) {
        ATOM const& head = rule.head.front();
        std::unique_ptr<BODY> body;
        if (rule.hasBody || hasMagicAtom(head)) body = std::make_unique<BODY>();
        if (hasMagicAtom(head)) body->add(LITERAL(magic(head), false));
        for (LITERAL const& literal : rule.body) body->add(literal);
        if (body && body->empty()) body.reset();
        modified.push_back(makeRule(head, std::move(body)));
    }
    return modified;
}

// One rule per adorned query literal, giving the query's own predicate the
// adorned predicate's atoms.
std::vector<RULE> buildQueryRules(BODY const& adornedQuery) {
    std::vector<RULE> queryRules;
    for (LITERAL const& literal : adornedQuery) {
        ATOM const& adorned = literal.atom;
        if (adornmentOf(adorned.getName()).empty()) continue;
        std::string const name = getUnadornedName(adorned.getName());
        auto body = std::make_unique<BODY>();
        body->add(literal);
        queryRules.push_back(makeRule(ATOM(name.c_str(), adorned.getParams(), adorned.getType()), std::move(body)));
    }
    return queryRules;
}

bool hasIdbLiteralWithArguments(BODY const* query) {
    return query && std::any_of(query->begin(), query->end(), [](LITERAL const& l) {
               return isIdb(l.atom) && l.atom.getArity() > 0;
           });
}

}  // namespace

std::optional<std::string> MagicSetsQueryRefusal() {
    if (!Query) return "No query supplied. Cannot apply Magic Sets Optimization.";
    for (LITERAL const& literal : *Query) {
        ATOM const& atom = literal.atom;
        for (unsigned k = 0; k < atom.getArity(); ++k)
            if (atom.getParam(k).isVariable())
                return "Non-ground queries are not supported yet for the Magic Sets Technique.";
        if (atom.getType() == PREDICATE_NAMES::TYPE_EDB) {
            std::ostringstream message;
            message << "EDB predicates are not allowed in queries (" << (literal.negative ? "not " : "") << atom
                    << ").";
            return message.str();
        }
    }
    return std::nullopt;
}

void MagicRewriting() {
    bool refused = false;
    if (!hasIdbLiteralWithArguments(Query.get())) {
        std::cerr << "The query must have at least one not propositional IDB atom.\n";
        refused = true;
    }
    if (!Constraints.empty()) {
        std::cerr << "Magic Sets for constraints are not yet implemented.\n";
        refused = true;
    }
    if (std::any_of(IDB.begin(), IDB.end(), [](RULE const& rule) { return rule.isDisjunctive(); })) {
        std::cerr << "Magic Sets for disjunctive programs are not yet implemented.\n"
                  << "It is not possible to apply the Magic Sets optimization.\n";
        return;
    }
    if (refused) {
        std::cerr << "It is not possible to apply the Magic Sets optimization.\n";
        return;
    }

    BODY adornedQuery;
    std::vector<ADORNED_RULE> const adorned = adorn(*Query, IDB, WConstraints, adornedQuery);
    std::vector<RULE> rules = buildQueryRules(adornedQuery);
    for (RULE& rule : generate(adorned)) rules.push_back(std::move(rule));
    for (LITERAL const& literal : adornedQuery)
        if (isIdb(literal.atom) && literal.atom.getArity() > 0) rules.push_back(makeRule(magic(literal.atom), nullptr));
    for (RULE& rule : modify(adorned)) rules.push_back(std::move(rule));
    IDB = std::move(rules);
}
