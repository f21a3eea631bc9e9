#include "frontends/diagnosis/diagnosis_program.h"

#include <cstring>

#include "core/options.h"
#include "core/program.h"
#include "core/user_error.h"
#include "frontends/diagnosis/subset_minimality.h"

namespace {

constexpr int SubsetMinimalMode = 1;
constexpr int SingleErrorMode = 2;
constexpr int MinimumCostMode = 3;

bool isAb(ATOM const& atom) { return std::strcmp(atom.getName(), AB) == 0; }

ATOM solAtom(unsigned i) { return AuxiliaryAtom(SOL, {HypothesisNumber(i)}); }

// The observations as constraints with the opposite sign: o gives
// :- not o., not o gives :- o.
void observationConstraints(DIAG_CONSTRAINTS& constraints, std::vector<TLITERAL<ATOM>> const& observations) {
    for (TLITERAL<ATOM> const& observation : observations)
        AppendConstraint(constraints, Body({TLITERAL<ATOM>(observation.atom, !observation.negative)}));
}

// :~ h. [w:1] per hypothesis, the weight held in thousandths. The parser
// keeps weights small enough for that.
void penalties(std::vector<TWEAKCONSTRAINT<TLITERAL<ATOM>>>& weakConstraints,
               std::vector<WEIGHTEDATOM> const& hypotheses) {
    for (WEIGHTEDATOM const& hypothesis : hypotheses)
        weakConstraints.emplace_back(Body({Positive(hypothesis.atom)}),
                                     TERM::integer(static_cast<int>(hypothesis.weight * 1000)), TERM::integer(1));
}

// Subset-minimal abduction is only sound, and only decidable by the check
// of a copy per hypothesis, for positive non-disjunctive theories. The
// copies leave the constraints out, which is sound only while a constraint
// that holds for a set of hypotheses holds for each subset too: its body
// must grow with the hypotheses, so no default negation and no aggregate.
void checkMinimalAbduction(DIAG_RULES const& rules, unsigned theoryRules, DIAG_CONSTRAINTS const& constraints,
                           unsigned theoryConstraints, std::vector<TLITERAL<ATOM>> const& observations) {
    for (unsigned r = 0; r < theoryRules; ++r)
        if (rules[r].isDisjunctive())
            ExitOnUserError(
                "Cannot perform minimal diagnostic reasoning for disjunctive theories -- that task is "
                "$Sigma^P_3$ hard!");
    bool negation = false;
    for (unsigned r = 0; r < theoryRules; ++r)
        if (rules[r].body && rules[r].body->hasNegative()) negation = true;
    for (unsigned c = 0; c < theoryConstraints; ++c)
        if (constraints[c].body.hasNegative()) negation = true;
    for (TLITERAL<ATOM> const& observation : observations)
        if (observation.negative) negation = true;
    if (negation)
        ExitOnUserError(
            "Minimal diagnostic reasoning not yet implemented "
            "for theories with negation or negative observations.");
    for (unsigned c = 0; c < theoryConstraints; ++c)
        if (HasAggregate(constraints[c].body)) RefuseMinimalityForAggregates();
}

void checkReiterRule(TRULE<ATOM, TLITERAL<ATOM>> const& rule, bool minimal) {
    if (minimal && rule.isDisjunctive())
        ExitOnUserError("Cannot perform Reiter subset minimal diagnostic reasoning on disjunctive theories.");
    if (minimal && rule.head)
        for (ATOM const& atom : *rule.head)
            if (isAb(atom))
                ExitOnUserError(
                    "\"ab\" may not be used as a head literal for Reiter subset minimal diagnostic reasoning.");
    if (!rule.body) return;
    if (minimal)
        for (auto literal = rule.body->begin(); literal != rule.body->pos_end(); ++literal)
            if (isAb(literal->atom))
                ExitOnUserError(
                    "\"ab\" may not be used in the positive body for Reiter subset minimal diagnostic reasoning.");
    for (auto literal = rule.body->neg_begin(); literal != rule.body->end(); ++literal)
        if (!isAb(literal->atom))
            ExitOnUserError(
                "Cannot perform Reiter diagnostic reasoning for theories with negative body literals different "
                "from \"ab\".");
}

void checkReiterConstraint(TCONSTRAINT<TLITERAL<ATOM>> const& constraint) {
    for (auto literal = constraint.body.neg_begin(); literal != constraint.body.end(); ++literal)
        if (!isAb(literal->atom))
            ExitOnUserError(
                "Cannot perform Reiter diagnostic reasoning for theories with constraints with negative body "
                "literals different from \"ab\".");
}

// The subset-minimality check drops one hypothesis at a time. That finds
// every smaller diagnosis only while dropping an "ab" can never repair a
// violated constraint, so under "-FRmin" no constraint may hold a positive
// "ab" literal.
void checkMinimalReiterConstraint(TCONSTRAINT<TLITERAL<ATOM>> const& constraint) {
    for (auto literal = constraint.body.begin(); literal != constraint.body.pos_end(); ++literal)
        if (isAb(literal->atom))
            ExitOnUserError(
                "\"ab\" may not be used in the positive body of a constraint for Reiter subset minimal "
                "diagnostic reasoning.");
}

// The theory's own refusals come first, over all its statements, so that
// the refusals added for "-FRmin" never hide them.
void checkReiterTheory(DIAG_RULES const& rules, DIAG_CONSTRAINTS const& constraints,
                       std::vector<WEIGHTEDATOM> const& hypotheses) {
    for (WEIGHTEDATOM const& hypothesis : hypotheses)
        if (!isAb(hypothesis.atom))
            ExitOnUserError(
                "Cannot perform Reiter diagnostic reasoning for hypotheses with predicate different from \"ab\".");
    for (TRULE<ATOM, TLITERAL<ATOM>> const& rule : rules) checkReiterRule(rule, FDiag == SubsetMinimalMode);
    for (TCONSTRAINT<TLITERAL<ATOM>> const& constraint : constraints) checkReiterConstraint(constraint);
    if (FDiag == SubsetMinimalMode)
        for (TCONSTRAINT<TLITERAL<ATOM>> const& constraint : constraints) checkMinimalReiterConstraint(constraint);
}

// Object blocks keep their rules apart from the program until the
// inheritance rewriting, which runs later and adds default negation of its
// own: the checks of Reiter's diagnosis and the copies of the
// subset-minimality check would miss them. Called after the checks of the
// statements outside the blocks, whose refusals it must not hide.
void checkObjects() {
    if (!ObjectsExist) return;
    if (OptionFrontend == FRONTEND_REITER_DIAGNOSIS)
        ExitOnUserError("Cannot perform Reiter diagnostic reasoning for programs with objects.");
    if (FDiag == SubsetMinimalMode)
        ExitOnUserError("Cannot perform subset minimal diagnostic reasoning for programs with objects.");
}

}  // namespace

void CreateGeneralRule(DIAG_RULES& rules, std::vector<WEIGHTEDATOM> const& hypotheses) {
    for (unsigned i = 1; i <= hypotheses.size(); ++i) {
        DIAG_BODY const body = Body({Positive(solAtom(i))});
        AppendRule(rules, hypotheses[i - 1].atom, &body);
    }
}

void CreateGeneralGuess(DIAG_RULES& rules, std::vector<WEIGHTEDATOM> const& hypotheses) {
    for (unsigned i = 1; i <= hypotheses.size(); ++i)
        AppendDisjunctiveFact(rules, {solAtom(i), AuxiliaryAtom(NOT_SOL, {HypothesisNumber(i)})});
}

void CreateSingleErrorGuess(DIAG_RULES& rules, std::vector<WEIGHTEDATOM> const& hypotheses) {
    if (hypotheses.empty()) ExitOnUserError("Cannot perform single error diagnostic reasoning without hypotheses.");
    std::vector<ATOM> head;
    for (unsigned i = 1; i <= hypotheses.size(); ++i) head.push_back(solAtom(i));
    AppendDisjunctiveFact(rules, std::move(head));
}

void CreateReiterConstraints(DIAG_CONSTRAINTS& constraints, std::vector<WEIGHTEDATOM> const& hypotheses) {
    for (unsigned i = 1; i <= hypotheses.size(); ++i)
        AppendConstraint(constraints, Body({Positive(hypotheses[i - 1].atom), Negative(solAtom(i))}));
}

void CreateDiagnosis(DIAG_RULES& rules, DIAG_CONSTRAINTS& constraints,
                     std::vector<TWEAKCONSTRAINT<TLITERAL<ATOM>>>& weakConstraints,
                     std::vector<WEIGHTEDATOM> const& hypotheses, std::vector<TLITERAL<ATOM>> const& observations) {
    if (Query) ExitOnUserError("Cannot perform diagnostic reasoning in the presence of a query.");
    unsigned const theoryRules = static_cast<unsigned>(rules.size());
    unsigned const theoryConstraints = static_cast<unsigned>(constraints.size());

    if (OptionFrontend != FRONTEND_REITER_DIAGNOSIS) {
        CreateGeneralRule(rules, hypotheses);
        observationConstraints(constraints, observations);
        if (FDiag == SingleErrorMode) return CreateSingleErrorGuess(rules, hypotheses);
        CreateGeneralGuess(rules, hypotheses);
        if (FDiag == MinimumCostMode) return penalties(weakConstraints, hypotheses);
        if (FDiag == SubsetMinimalMode) {
            checkMinimalAbduction(rules, theoryRules, constraints, theoryConstraints, observations);
            CheckSubsetMinimality(rules, theoryRules, constraints, 0);
            checkObjects();
            RewritePos(rules, theoryRules, hypotheses, observations, constraints, theoryConstraints);
        }
        return;
    }

    checkReiterTheory(rules, constraints, hypotheses);
    for (TLITERAL<ATOM> const& observation : observations) {
        if (observation.negative)
            AppendConstraint(constraints, Body({Positive(observation.atom)}));
        else
            AppendRule(rules, observation.atom);
    }
    CreateGeneralRule(rules, hypotheses);
    CreateReiterConstraints(constraints, hypotheses);
    if (FDiag == SingleErrorMode)
        CreateSingleErrorGuess(rules, hypotheses);
    else
        CreateGeneralGuess(rules, hypotheses);
    checkObjects();
    if (FDiag == SubsetMinimalMode) {
        CheckSubsetMinimality(rules, theoryRules, constraints, theoryConstraints);
        RewritePos(rules, theoryRules, hypotheses, observations, constraints, theoryConstraints);
    }
}
