/*
 * Builds the terms, atoms, bodies and statements of the generated diagnosis program; each Append
 * function adds one new statement at the end of its container, and each rule holds its head and
 * body through unique pointers.
 */
#include "frontends/diagnosis/diagnosis_statements.h"

#include <memory>
#include <string>

TERM HypothesisNumber(unsigned i) { return TERM::constant(std::to_string(i)); }

ATOM AuxiliaryAtom(char const* name, std::vector<TERM> const& arguments) {
    // An empty argument list is passed as a null parameter pointer, which makes the atom
    // propositional.
    return ATOM(name, arguments.empty() ? nullptr : &arguments, PREDICATE_NAMES::TYPE_IDB);
}

DIAG_BODY Body(std::initializer_list<TLITERAL<ATOM>> literals) {
    DIAG_BODY body;
    for (TLITERAL<ATOM> const& literal : literals) body.add(literal);
    return body;
}

void AppendRule(DIAG_RULES& rules, ATOM head, DIAG_BODY const* body) {
    auto headAtoms = std::make_unique<TDISJUNCTION<ATOM>>();
    headAtoms->push_back(std::move(head));
    // The body is copied, so callers may pass a local body.
    rules.emplace_back(std::move(headAtoms), body ? std::make_unique<DIAG_BODY>(*body) : nullptr);
}

void AppendDisjunctiveFact(DIAG_RULES& rules, std::vector<ATOM> head) {
    auto headAtoms = std::make_unique<TDISJUNCTION<ATOM>>();
    for (ATOM& atom : head) headAtoms->push_back(std::move(atom));
    rules.emplace_back(std::move(headAtoms), nullptr);
}

void AppendConstraint(DIAG_CONSTRAINTS& constraints, DIAG_BODY body) { constraints.emplace_back(std::move(body)); }
