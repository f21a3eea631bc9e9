#include "rewriting/basic_rewriting.h"

#include <algorithm>

#include "core/options.h"
#include "rewriting/literal_kinds.h"

namespace {

using BODY = TCONJUNCTION<TLITERAL<ATOM>>;
using RULE = TRULE<ATOM, TLITERAL<ATOM>>;
using CONSTRAINT = TCONSTRAINT<TLITERAL<ATOM>>;

struct Findings {
    bool builtins = false;
    bool aggregates = false;
};

bool neverDefined(ATOM const& atom) { return atom.getType() == PREDICATE_NAMES::TYPE_UNKNOWN; }

// The body part shared by rules and constraints. Positive literals are read
// first: one over a never-defined predicate makes the statement useless
// (false: delete it), and findings set by the literals before it stay set.
// Negative literals over never-defined predicates always hold and leave the
// body. A negative built-in literal never counts as a built-in finding.
bool simplifyBody(BODY& body, Findings& found) {
    bool const deleting = OptionBasicRewrite && OptionRewriteDeleteRules;
    for (auto literal = body.begin(); literal != body.pos_end(); ++literal) {
        ATOM const& atom = literal->atom;
        if (deleting && neverDefined(atom)) return false;
        if (isBuiltinAtom(atom)) found.builtins = true;
        if (isAggregateAtom(atom)) found.aggregates = true;
    }
    for (auto literal = body.neg_begin(); literal != body.end();) {
        if (OptionBasicRewrite && neverDefined(literal->atom)) {
            literal = body.erase(literal);
            continue;
        }
        if (isAggregateAtom(literal->atom)) found.aggregates = true;
        ++literal;
    }
    return true;
}

bool isNegatedInBody(ATOM const& atom, BODY const& body) {
    return std::any_of(body.neg_begin(), body.end(), [&atom](TLITERAL<ATOM> const& l) { return l.atom == atom; });
}

// One rule; false when it leaves the rule vector (deleted, or turned into a
// constraint appended to `constraints`).
bool rewriteRule(RULE& rule, std::vector<CONSTRAINT>& constraints, Findings& found, bool keepHeads) {
    if (!rule.body) return true;
    if (!simplifyBody(*rule.body, found)) return false;
    if (!OptionBasicRewrite) return true;
    if (rule.body->empty()) {
        rule.body.reset();  // only always-true literals were left: the rule is a fact now
        return true;
    }
    if (keepHeads || !rule.head) return true;
    // A head atom the body requires to be false can never be derived by it.
    auto& head = *rule.head;
    head.erase(std::remove_if(head.begin(), head.end(),
                              [&rule](ATOM const& atom) { return isNegatedInBody(atom, *rule.body); }),
               head.end());
    if (!head.empty()) return true;
    constraints.emplace_back(*rule.body);
    return false;
}

}  // namespace

bool BasicRewriting(std::vector<RULE>& rules, std::vector<CONSTRAINT>& constraints,
                    std::vector<TWEAKCONSTRAINT<TLITERAL<ATOM>>> const& weakConstraints, bool& builtinsFound,
                    bool& aggregatesFound, bool keepHeads) {
    Findings found;
    // Statements are visited by position and deleted ones close up behind,
    // keeping the order of the others: a stable compaction.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < rules.size(); ++i) {
        if (!rewriteRule(rules[i], constraints, found, keepHeads)) continue;
        if (kept != i) rules[kept] = std::move(rules[i]);
        ++kept;
    }
    rules.erase(rules.begin() + static_cast<std::ptrdiff_t>(kept), rules.end());

    kept = 0;
    for (std::size_t i = 0; i < constraints.size(); ++i) {
        CONSTRAINT& constraint = constraints[i];
        if (!simplifyBody(constraint.body, found)) continue;
        if (OptionBasicRewrite && constraint.body.empty()) {
            constraints.erase(constraints.begin() + static_cast<std::ptrdiff_t>(kept),
                              constraints.begin() + static_cast<std::ptrdiff_t>(i));
            builtinsFound = found.builtins;
            aggregatesFound = found.aggregates;
            return false;
        }
        if (kept != i) constraints[kept] = std::move(constraint);
        ++kept;
    }
    constraints.erase(constraints.begin() + static_cast<std::ptrdiff_t>(kept), constraints.end());

    for (TWEAKCONSTRAINT<TLITERAL<ATOM>> const& weak : weakConstraints) {
        for (auto literal = weak.body.begin(); literal != weak.body.pos_end(); ++literal) {
            if (isBuiltinAtom(literal->atom)) found.builtins = true;
            if (isAggregateAtom(literal->atom)) found.aggregates = true;
        }
    }
    builtinsFound = found.builtins;
    aggregatesFound = found.aggregates;
    return true;
}
