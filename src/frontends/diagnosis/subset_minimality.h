#pragma once
// The subset-minimality check of the diagnosis program, written as rules:
// for every hypothesis number i a copy of the theory (predicate p becomes
// "=p", with the copy's number as an extra last argument) in which the
// chosen hypotheses other than i hold. Hypothesis i is necessary when copy
// i misses an observation (abductive diagnosis) or violates an observation,
// a constraint or a hypothesis condition (Reiter's diagnosis); a final
// constraint keeps only the answer sets in which every chosen hypothesis is
// necessary. Dropping one hypothesis at a time suffices because the accepted
// theories are monotone in the hypotheses.
#include <vector>

#include "core/literal.h"
#include "frontends/diagnosis/diagnosis_input.h"
#include "frontends/diagnosis/diagnosis_statements.h"

// True when `body` holds an aggregate literal, which the check can neither
// copy (its ground set is not copied) nor rely on to grow with the
// hypotheses.
bool HasAggregate(DIAG_BODY const& body);
// Ends the run (message, status 1): aggregates in a subset-minimal theory.
[[noreturn]] void RefuseMinimalityForAggregates();

// Refuses (message, status 1) a theory whose first `theoryRules` rules or
// first `theoryConstraints` constraints cannot be copied: an aggregate
// literal (its ground set is not copied), or a statement that uses all
// variable numbers, leaving none for the copy's number.
void CheckSubsetMinimality(DIAG_RULES const& rules, unsigned theoryRules, DIAG_CONSTRAINTS const& constraints,
                           unsigned theoryConstraints);

// Appends the check to `rules` and `constraints`. `theoryRules` and
// `theoryConstraints` count the statements of the theory, which are the
// first ones of the containers; `OptionFrontend` FRONTEND_REITER_DIAGNOSIS
// selects Reiter's diagnosis. Expects a theory that passed the checks of its mode and of
// `CheckSubsetMinimality`.
void RewritePos(DIAG_RULES& rules, unsigned theoryRules, std::vector<WEIGHTEDATOM> const& hypotheses,
                std::vector<TLITERAL<ATOM>> const& observations, DIAG_CONSTRAINTS& constraints,
                unsigned theoryConstraints);

// The builders of the check, each appending to `rules`:
// H[I] :- B[I], _hyp(I). for each theory rule.
void RewriteTheory(DIAG_RULES& rules, unsigned theoryRules);
// _sol1(J, I) :- _sol(J), _hyp(I), not _eq(J, I).
void CreateNewRule(DIAG_RULES& rules);
// _eq(K, K) :- _hyp(K).
void CreateNewRule1(DIAG_RULES& rules);
// _fact(0).
void CreateNewRule2a(DIAG_RULES& rules);
// _isntsol(L) :- _fact(L).
void CreateNewRule2b(DIAG_RULES& rules);
// _isntsol(I) :- _isntsol(J), _succ(J, I), _notobs(I).
void CreateNewRule2c(DIAG_RULES& rules);
// _isntsol(I) :- _isntsol(J), _succ(J, I), not _sol(I).
void CreateNewRule2d(DIAG_RULES& rules);
// _notobs(I) :- _hyp(I), not o[I]. per observation (abductive).
void CreateNewRule3(DIAG_RULES& rules, std::vector<TLITERAL<ATOM>> const& observations);
// o[I] :- _hyp(I). per positive, _notobs(I) :- _hyp(I), o[I]. per negated
// observation (Reiter).
void CreateNewRule3a(DIAG_RULES& rules, std::vector<TLITERAL<ATOM>> const& observations);
// _notobs(I) :- B[I], _hyp(I). per theory constraint (Reiter).
void RewriteConstraints(DIAG_RULES& rules, DIAG_CONSTRAINTS const& constraints, unsigned theoryConstraints);
// _notobs(I) :- h[I], _hyp(I), not _sol1(i, I). per hypothesis (Reiter).
void MinimalityReiterConstraints(DIAG_RULES& rules, std::vector<WEIGHTEDATOM> const& hypotheses);
// h[I] :- _sol1(i, I). per hypothesis.
void RewriteRules(DIAG_RULES& rules, std::vector<WEIGHTEDATOM> const& hypotheses);
