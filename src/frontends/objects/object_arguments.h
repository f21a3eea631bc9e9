#pragma once
// The object argument. Every atom of a complementary predicate (p when "-p"
// is a known predicate, and -p when p is) carries an object as its first
// argument once objects are rewritten: the object itself in heads and facts,
// a variable of its own in each positive body literal, so that the literal
// holds when the atom holds in any object. Atoms of other predicates keep
// their arguments.
#include <string>
#include <vector>

#include "core/atom.h"
#include "core/literal.h"
#include "core/rule.h"
#include "language/object_ids.h"

// The complementary predicate name: "-p" for "p", "p" for "-p".
std::string compl_predname(char const* name);

// Inserts `object` as the first argument of `atom`. When the atom had as many
// arguments as its predicate's stored arity, that arity grows by one: the
// first atom of a predicate to get its object raises it, later ones find it
// raised.
void addOIDParam(ATOM& atom, TERM const& object);

// One more than the highest variable number of the body (0 without any):
// its literals' arguments and, unlike a look at the arguments alone, the
// guards, aggregated variables and aggregated atoms of aggregate literals, so
// that a fresh variable never meets a variable of the statement.
unsigned firstFreeVariable(TCONJUNCTION<TLITERAL<ATOM>> const* body);

// Rewrites one body. Each positive literal of a complementary predicate gets
// the variable numbered `firstFree`, `firstFree` + 1, ... as its object, one
// per literal. Each default-negated literal of a complementary predicate p
// becomes the literal of "__proj"p over the same arguments, which holds when
// p holds in some object; the rule defining "__proj"p is appended to `IDB`
// the first time it is needed. The literals an aggregate ranges over, of
// either sign, read complementary predicates through "__proj"p too. Other
// literals are left as they are.
void addOIDParamInBody(TCONJUNCTION<TLITERAL<ATOM>>* body, unsigned firstFree);

// Rewrites one rule of `object`: each head atom of a complementary predicate
// gets the object as its first argument, then the body (if any) as above.
void addOIDParamInRule(OID const& object, TRULE<ATOM, TLITERAL<ATOM>>& rule);

// Appends to `terms` the arguments of each head atom in order, leaving out
// the object argument of atoms of complementary predicates (so the head as
// it was written before `addOIDParamInRule`).
void addHeadParamsWithoutOIDs(std::vector<TERM>* terms, TDISJUNCTION<ATOM> const& head);
