#pragma once
// The rewriting of a diagnosis problem (the theory in the program
// containers, the hypotheses and the observations) into an ordinary program
// whose answer sets are the diagnoses: a guess over the hypotheses, rules
// that make a chosen hypothesis true, the observations as constraints (or,
// for Reiter's diagnosis, facts), and by mode a single-error guess, weak
// constraints that penalise hypotheses, or the subset-minimality check.
#include <vector>

#include "core/literal.h"
#include "core/rule.h"
#include "frontends/diagnosis/diagnosis_input.h"
#include "frontends/diagnosis/diagnosis_statements.h"

// Checks that the theory suits the diagnosis chosen by `OptionFrontend`
// (abductive or Reiter's) and `FDiag` (0 plain, 1 subset minimal, 2 single
// error, 3 minimum cost) and extends the three containers. Must run once,
// after parsing and before the query handling, rewriting and grounding.
// A refusal writes its message on the standard error stream and ends the
// process with status 1 at once; the containers are not used any more then.
void CreateDiagnosis(DIAG_RULES& rules, DIAG_CONSTRAINTS& constraints,
                     std::vector<TWEAKCONSTRAINT<TLITERAL<ATOM>>>& weakConstraints,
                     std::vector<WEIGHTEDATOM> const& hypotheses, std::vector<TLITERAL<ATOM>> const& observations);

// The statement builders, one statement per hypothesis i with atom h, in
// hypothesis order, appended at the end of their container:
// h :- _sol(i).
void CreateGeneralRule(DIAG_RULES& rules, std::vector<WEIGHTEDATOM> const& hypotheses);
// _sol(i) v _notsol(i).
void CreateGeneralGuess(DIAG_RULES& rules, std::vector<WEIGHTEDATOM> const& hypotheses);
// One disjunctive fact _sol(1) v ... v _sol(n); refused without hypotheses.
void CreateSingleErrorGuess(DIAG_RULES& rules, std::vector<WEIGHTEDATOM> const& hypotheses);
// :- h, not _sol(i).
void CreateReiterConstraints(DIAG_CONSTRAINTS& constraints, std::vector<WEIGHTEDATOM> const& hypotheses);
