#pragma once
// The inheritance rewriting: turns the objects of a program into one plain
// program in `EDB`, `IDB`, `Constraints` and `WConstraints`.
//
// Atoms of complementary predicates get their object as first argument
// (see object_arguments.h), so "p holds" means "p holds in some object", and
// an answer set prints them without it. Inheritance then only has to decide
// which rules of an ancestor still fire: a rule of object o whose every head
// atom a more specific object contradicts (its head atoms are in o's
// defeasible set) is defeasible. It gets the extra literal
// not "__ovr"k(o, head arguments), and "__ovr"k holds when each of its head
// atoms is overridden, that is when the complementary atom holds in an
// object that precedes o ("__ovr"p rules over the "__prec" facts). Rules of
// the default object and strict rules are never defeasible.
#include <vector>

#include "core/rule.h"
#include "language/object_ids.h"

// Rewrites all objects, the default object first, then the constraints and
// weak constraints. Runs once, after the query is handled and before the
// rewriting passes; the object tables are not read afterwards. A fact of an
// object that a more specific object contradicts is overridden like a rule
// without body, and its predicate becomes rule-defined.
//
// With `fullPrecedence` "__prec" gets a fact for every pair of related
// objects, otherwise only the facts some overriding rule reads. The full
// relation is quadratic in a chain of objects; a caller asks for it only when
// something shows the facts no rule reads (the listings, the printed
// instantiation, the statistics).
void InheritanceRewriting(std::vector<OID> const& objects, bool fullPrecedence);

// Rewrites the facts and rules of `object` into `EDB` and `IDB`. A
// defeasible rule or fact is named "__ovr" followed by `ruleID`, which then
// grows by one; facts come before rules. For the default object only the rules `IDB` holds on entry are
// visited.
void InheritanceRewritingRules(OID const& object, unsigned& ruleID);

// Appends not `name`(object, head arguments as written) to the body of the
// defeasible `rule` (making a body for a rule without one), and appends to
// `IDB` the rule that derives `name`(...) when every head atom of `rule` is
// overridden. `rule`'s head must already carry its object arguments.
void addOverrideToDefeasibleRule(OID const& object, TRULE<ATOM, TLITERAL<ATOM>>& rule, char const* name);
