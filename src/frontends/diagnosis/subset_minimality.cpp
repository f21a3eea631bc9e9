/*
 * Builds the check that the chosen hypotheses form a subset-minimal diagnosis. Each theory rule is
 * copied once per hypothesis number i, each derived predicate p renamed "=p" and given i as its
 * last argument, and in copy i every chosen hypothesis except i holds. Hypothesis i is necessary
 * (_notobs(i)) when copy i misses an observation or, for Reiter's diagnosis, breaks a constraint.
 * A chain over 0..n reaches _isntsol(n) only when every chosen hypothesis is necessary, and a
 * constraint demands that.
 */
#include "frontends/diagnosis/subset_minimality.h"

#include <bitset>
#include <string>

#include "core/options.h"
#include "core/user_error.h"
#include "language/parser_state.h"

namespace {

// Auxiliary predicates of the check (see the header for their meaning).
constexpr char const* HYP = "_hyp";          // _hyp(k): k is a hypothesis number
constexpr char const* SOL1 = "_sol1";        // _sol1(j, i): j is chosen and differs from i
constexpr char const* EQ = "_eq";            // _eq(i, i) for every hypothesis number
constexpr char const* FACT = "_fact";        // _fact(0): the start of the chain
constexpr char const* SUCC = "_succ";        // _succ(k-1, k)
constexpr char const* NOTOBS = "_notobs";    // _notobs(i): hypothesis i is necessary
constexpr char const* ISNTSOL = "_isntsol";  // _isntsol(k): hypotheses 1..k are chosen only when necessary

// Fixed variable numbers of the statements of the check.
constexpr unsigned L = 26, I = 27, J = 28, K = 29;

using VARIABLES = std::bitset<MaxVariablesPerStatement>;

// Only variables whose number fits the bitset are marked; larger ones are ignored.
void collectVariables(ATOM const& atom, VARIABLES& used) {
    if (TERMS const* params = atom.getParams())
        for (TERM const& term : *params)
            if (term.isVariable() && static_cast<unsigned>(term.index) < used.size()) used.set(term.index);
}

// Head and body together; either may be null (a constraint has no head, a fact no body).
VARIABLES variablesOf(TDISJUNCTION<ATOM> const* head, DIAG_BODY const* body) {
    VARIABLES used;
    if (head)
        for (ATOM const& atom : *head) collectVariables(atom, used);
    if (body)
        for (TLITERAL<ATOM> const& literal : *body) collectVariables(literal.atom, used);
    return used;
}

// The variable that carries the copy's number in the copy of a statement:
// I, unless the statement uses that number itself, then the first free one.
// CheckSubsetMinimality has made sure that one is free.
unsigned copyVariable(TDISJUNCTION<ATOM> const* head, DIAG_BODY const* body) {
    VARIABLES const used = variablesOf(head, body);
    if (!used.test(I)) return I;
    unsigned free = 0;
    while (used.test(free)) ++free;
    return free;
}

// Refuses aggregates, and statements using every variable number, which leave none free for the
// copy number.
void checkStatement(TDISJUNCTION<ATOM> const* head, DIAG_BODY const* body) {
    if (body && HasAggregate(*body)) RefuseMinimalityForAggregates();
    if (variablesOf(head, body).all())
        ExitOnUserError("Cannot perform subset minimal diagnostic reasoning for statements with " +
                        std::to_string(MaxVariablesPerStatement) + " variables.");
}

TERM var(unsigned number) { return TERM::variable(number); }

ATOM aux(char const* name, std::vector<TERM> const& arguments) { return AuxiliaryAtom(name, arguments); }

// a[v]: the atom of "=p" with the arguments of `atom` and then variable v.
ATOM copyAtom(ATOM const& atom, unsigned v) {
    std::vector<TERM> arguments;
    if (TERMS const* params = atom.getParams()) arguments = params->toVector();
    arguments.push_back(var(v));
    std::string const name = std::string("=") + atom.getName();
    return AuxiliaryAtom(name.c_str(), arguments);
}

// Literals of facts-only and built-in predicates are shared by all copies;
// every other literal gets the copy form with the same sign.
TLITERAL<ATOM> copyLiteral(TLITERAL<ATOM> const& literal, unsigned v) {
    PREDICATE_NAMES::TYPE const type = literal.atom.getType();
    // These do not depend on the chosen hypotheses, so one atom serves every copy.
    if (type == PREDICATE_NAMES::TYPE_EDB || type == PREDICATE_NAMES::TYPE_BUILTIN) return literal;
    return TLITERAL<ATOM>(copyAtom(literal.atom, v), literal.negative);
}

// B[v] followed by _hyp(v) (before B's negative literals, as `add` puts it).
DIAG_BODY copyBody(DIAG_BODY const* body, unsigned v) {
    DIAG_BODY copy;
    if (body)
        for (TLITERAL<ATOM> const& literal : *body) copy.add(copyLiteral(literal, v));
    // _hyp(v) binds the copy variable to a hypothesis number, so copies exist only for 1..n.
    copy.add(Positive(aux(HYP, {var(v)})));
    return copy;
}

ATOM notobs(unsigned v) { return aux(NOTOBS, {var(v)}); }

}  // namespace

bool HasAggregate(DIAG_BODY const& body) {
    for (TLITERAL<ATOM> const& literal : body)
        if (literal.atom.isAggregate() || literal.atom.getType() == PREDICATE_NAMES::TYPE_AGGREGATE) return true;
    return false;
}

void RefuseMinimalityForAggregates() {
    ExitOnUserError("Cannot perform subset minimal diagnostic reasoning for theories with aggregates.");
}

void CheckSubsetMinimality(DIAG_RULES const& rules, unsigned theoryRules, DIAG_CONSTRAINTS const& constraints,
                           unsigned theoryConstraints) {
    // Only the first theoryRules rules and theoryConstraints constraints are the theory's;
    // statements appended after them are not checked.
    for (unsigned r = 0; r < theoryRules; ++r) checkStatement(rules[r].head.get(), rules[r].body.get());
    for (unsigned c = 0; c < theoryConstraints; ++c) checkStatement(nullptr, &constraints[c].body);
}

void RewriteTheory(DIAG_RULES& rules, unsigned theoryRules) {
    for (unsigned r = 0; r < theoryRules; ++r) {
        // `rules` grows below: copy what is read before appending.
        TDISJUNCTION<ATOM> const* head = rules[r].head.get();
        unsigned const v = copyVariable(head, rules[r].body.get());
        auto copiedHead = std::make_unique<TDISJUNCTION<ATOM>>();
        if (head)
            for (ATOM const& atom : *head) copiedHead->push_back(copyAtom(atom, v));
        auto copiedBody = std::make_unique<DIAG_BODY>(copyBody(rules[r].body.get(), v));
        rules.emplace_back(std::move(copiedHead), std::move(copiedBody));
    }
}

// _sol1(j, i): in copy i, hypothesis j is chosen and is not i itself, so copy i drops exactly
// hypothesis i.
void CreateNewRule(DIAG_RULES& rules) {
    DIAG_BODY const body = Body({Positive(aux(SOL, {var(J)})), Positive(aux(HYP, {var(I)})),
                                 Negative(aux(EQ, {var(J), var(I)}))});
    AppendRule(rules, aux(SOL1, {var(J), var(I)}), &body);
}

// _eq(k, k) for each number k, so "not _eq(J, I)" in _sol1 excludes exactly J = I.
void CreateNewRule1(DIAG_RULES& rules) {
    DIAG_BODY const body = Body({Positive(aux(HYP, {var(K)}))});
    AppendRule(rules, aux(EQ, {var(K), var(K)}), &body);
}

// The chain starts at 0, which is no hypothesis number, so _isntsol(0) always holds.
void CreateNewRule2a(DIAG_RULES& rules) { AppendRule(rules, aux(FACT, {HypothesisNumber(0)})); }

void CreateNewRule2b(DIAG_RULES& rules) {
    DIAG_BODY const body = Body({Positive(aux(FACT, {var(L)}))});
    AppendRule(rules, aux(ISNTSOL, {var(L)}), &body);
}

// Step k passes when hypothesis k is necessary (2c) or not chosen (2d). Example with n = 2,
// _sol(1) chosen and copy 1 still unnecessary: the step to 1 fails, _isntsol(2) is never derived,
// and the constraint rejects the answer set.
void CreateNewRule2c(DIAG_RULES& rules) {
    DIAG_BODY const body = Body({Positive(aux(ISNTSOL, {var(J)})), Positive(aux(SUCC, {var(J), var(I)})),
                                 Positive(notobs(I))});
    AppendRule(rules, aux(ISNTSOL, {var(I)}), &body);
}

void CreateNewRule2d(DIAG_RULES& rules) {
    DIAG_BODY const body = Body({Positive(aux(ISNTSOL, {var(J)})), Positive(aux(SUCC, {var(J), var(I)})),
                                 Negative(aux(SOL, {var(I)}))});
    AppendRule(rules, aux(ISNTSOL, {var(I)}), &body);
}

// Abductive case: hypothesis i is necessary when copy i does not derive some observation.
void CreateNewRule3(DIAG_RULES& rules, std::vector<TLITERAL<ATOM>> const& observations) {
    for (TLITERAL<ATOM> const& observation : observations) {
        DIAG_BODY const body = Body({Positive(aux(HYP, {var(I)})), Negative(copyAtom(observation.atom, I))});
        AppendRule(rules, notobs(I), &body);
    }
}

// Reiter case, mirroring the main program: a positive observation is a fact of every copy, and a
// negative one holding in copy i makes i necessary, like its constraint :- o.
void CreateNewRule3a(DIAG_RULES& rules, std::vector<TLITERAL<ATOM>> const& observations) {
    for (TLITERAL<ATOM> const& observation : observations) {
        if (observation.negative) {
            DIAG_BODY const body = Body({Positive(aux(HYP, {var(I)})), Positive(copyAtom(observation.atom, I))});
            AppendRule(rules, notobs(I), &body);
        } else {
            DIAG_BODY const body = Body({Positive(aux(HYP, {var(I)}))});
            AppendRule(rules, copyAtom(observation.atom, I), &body);
        }
    }
}

// A theory constraint violated in copy v makes v necessary instead of discarding the answer set.
void RewriteConstraints(DIAG_RULES& rules, DIAG_CONSTRAINTS const& constraints, unsigned theoryConstraints) {
    for (unsigned c = 0; c < theoryConstraints; ++c) {
        unsigned const v = copyVariable(nullptr, &constraints[c].body);
        DIAG_BODY const body = copyBody(&constraints[c].body, v);
        AppendRule(rules, notobs(v), &body);
    }
}

void MinimalityReiterConstraints(DIAG_RULES& rules, std::vector<WEIGHTEDATOM> const& hypotheses) {
    for (unsigned i = 1; i <= hypotheses.size(); ++i) {
        DIAG_BODY const body = Body({Positive(copyAtom(hypotheses[i - 1].atom, I)), Positive(aux(HYP, {var(I)})),
                                     Negative(aux(SOL1, {HypothesisNumber(i), var(I)}))});
        AppendRule(rules, notobs(I), &body);
    }
}

// Copy of h :- _sol(i): in copy I, hypothesis i's atom holds when i is chosen and is not I.
void RewriteRules(DIAG_RULES& rules, std::vector<WEIGHTEDATOM> const& hypotheses) {
    for (unsigned i = 1; i <= hypotheses.size(); ++i) {
        DIAG_BODY const body = Body({Positive(aux(SOL1, {HypothesisNumber(i), var(I)}))});
        AppendRule(rules, copyAtom(hypotheses[i - 1].atom, I), &body);
    }
}

void RewritePos(DIAG_RULES& rules, unsigned theoryRules, std::vector<WEIGHTEDATOM> const& hypotheses,
                std::vector<TLITERAL<ATOM>> const& observations, DIAG_CONSTRAINTS& constraints,
                unsigned theoryConstraints) {
    RewriteTheory(rules, theoryRules);
    CreateNewRule(rules);
    CreateNewRule1(rules);
    CreateNewRule2a(rules);
    CreateNewRule2b(rules);
    CreateNewRule2c(rules);
    CreateNewRule2d(rules);
    // With no hypotheses n is 0, and the constraint holds through _fact(0).
    unsigned const n = static_cast<unsigned>(hypotheses.size());
    AppendConstraint(constraints, Body({Negative(aux(ISNTSOL, {HypothesisNumber(n)}))}));
    if (OptionFrontend != FRONTEND_REITER_DIAGNOSIS) {
        CreateNewRule3(rules, observations);
    } else {
        CreateNewRule3a(rules, observations);
        RewriteConstraints(rules, constraints, theoryConstraints);
        MinimalityReiterConstraints(rules, hypotheses);
    }
    // _succ links 0..n in hypothesis order, so the chain visits each hypothesis once; _hyp lists
    // the numbers each copy ranges over.
    for (unsigned k = 1; k <= n; ++k) {
        AppendRule(rules, aux(HYP, {HypothesisNumber(k)}));
        AppendRule(rules, aux(SUCC, {HypothesisNumber(k - 1), HypothesisNumber(k)}));
    }
    RewriteRules(rules, hypotheses);
}
