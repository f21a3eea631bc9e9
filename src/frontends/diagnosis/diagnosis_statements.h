#pragma once
// The pieces every statement of the diagnosis program is made of: the
// hypothesis numbers, the atoms of the auxiliary predicates, and the
// appending of rules and constraints to the program containers.
#include <initializer_list>
#include <utility>
#include <vector>

#include "core/atom.h"
#include "core/literal.h"
#include "core/rule.h"
#include "core/term.h"

using DIAG_RULES = std::vector<TRULE<ATOM, TLITERAL<ATOM>>>;
using DIAG_CONSTRAINTS = std::vector<TCONSTRAINT<TLITERAL<ATOM>>>;
using DIAG_BODY = TCONJUNCTION<TLITERAL<ATOM>>;

// Auxiliary predicates of the diagnosis program. Their names begin with
// "_", which no input language can write, so they never meet a user's.
inline constexpr char const* AB = "ab";        // the predicate of Reiter's hypotheses
inline constexpr char const* SOL = "_sol";      // _sol(i): hypothesis i is in the diagnosis
inline constexpr char const* NOT_SOL = "_notsol";  // _notsol(i): hypothesis i is not

// The hypothesis number of hypothesis `i` (counted from 1): the symbolic
// constant whose text is i in decimal. Interning answers the same term for
// the same number every time.
TERM HypothesisNumber(unsigned i);

// The atom name(arguments) of a predicate defined by rules (type 2); no
// arguments make a propositional atom.
ATOM AuxiliaryAtom(char const* name, std::vector<TERM> const& arguments);

inline TLITERAL<ATOM> Positive(ATOM atom) { return TLITERAL<ATOM>(std::move(atom), false); }
inline TLITERAL<ATOM> Negative(ATOM atom) { return TLITERAL<ATOM>(std::move(atom), true); }

// A body of the literals, added in order (positive ones end up before the
// negative ones).
DIAG_BODY Body(std::initializer_list<TLITERAL<ATOM>> literals);

// Appends the rule head :- body (a fact without `body`) at the end of `rules`.
void AppendRule(DIAG_RULES& rules, ATOM head, DIAG_BODY const* body = nullptr);
// Appends the disjunctive fact h1 v ... v hn at the end of `rules`.
void AppendDisjunctiveFact(DIAG_RULES& rules, std::vector<ATOM> head);
// Appends the constraint :- body at the end of `constraints`.
void AppendConstraint(DIAG_CONSTRAINTS& constraints, DIAG_BODY body);
