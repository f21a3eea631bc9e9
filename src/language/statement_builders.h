#pragma once
// The builders that store every complete statement of the core language:
// facts in the fact table of the current object, rules in its rule table,
// constraints and weak constraints in the global lists. Each builder first
// binds variables that an equality fixes to a constant, then checks safety
// and the variable limit, refusing the statement with a counted parse error;
// it keeps the predicate table's facts/rules classification up to date and
// records whether the stored statements are ground.
//
// Contract shared by `newRule`, `newConstraint` and `newWeakConstraint`:
// whatever happens, they end by emptying `LocalVariables`, so the next
// statement numbers its variables from 0. What they store is a copy.
#include <utility>
#include <vector>

#include "language/nonground_types.h"

// Stores a fact (one head atom, no body) or a rule. A rule makes its head
// predicates rule-defined and moves their facts already in `EDB` into `IDB`
// as rules without body; a fact of a rule-defined predicate goes to the rule
// table of the current object. Inside an object with parents, the head atoms' complementary atoms are
// marked defeasible in the ancestors.
void newRule(NonGroundRule const& rule);

// Makes the predicate of `atom` rule-defined: its facts already in `EDB`
// become rules without body at the end of `IDB`, in set order.
void makeRuleDefined(ATOM const& atom);

// The rules of one clause ended by ".", in order.
void newRules(std::vector<NonGroundRule> const& rules);

// The rules of one strict clause (ended by "!"): stored in the default
// object whatever block is being read; each sets `StrictRulesExist`, also
// when it is refused.
void newStrictRules(std::vector<NonGroundRule> const& rules);

// Stores an integrity constraint (may bind equalities in `body`).
void newConstraint(NonGroundBody& body);

// Stores a weak constraint with its weight and level; a null pair (a format
// or weight the parser refused) stores nothing. The weight must be a
// variable or a non-negative integer, the level a variable or an integer of
// at least 1.
void newWeakConstraint(NonGroundBody* body, std::pair<TERM, TERM> const* weightAndLevel);

// The facts name(from) ... name(to) (none when from > to), or -name(...)
// when `negated`; both bounds must be integers. For the caller to store.
std::vector<NonGroundRule> handleRangeFact(bool negated, char const* name, TERM const& from, TERM const& to);

// The atom of the true-negated predicate "-name" (or `name` itself when it
// already begins with "-") with a copy of the arguments; the predicate is
// recorded in `NegativeAtoms`. An arity clash ends the run with status 1.
ATOM newNegativeATOM(char const* name, std::vector<TERM> const* args);
