#pragma once
// Magic-sets rewriting: specialises the rules to a ground query, so that
// grounding instantiates only what the query depends on. After the
// adornment (magic_adornment.h), every adorned predicate with a bound
// argument gets a magic predicate, named "_" and the adorned name, over its
// bound arguments: the argument tuples it is asked for. Magic rules pass
// the bindings from a rule's head through its body, one magic fact per
// adorned query literal seeds them, the modified rules fire only for asked
// tuples, and query rules map the adorned query predicates back to the
// query's own.
#include <optional>
#include <string>

// Why the query does not suit magic sets, or nothing when it does: no
// query, a query literal with a variable, or one over a predicate defined by
// facts only (in query order, each literal tested for variables first).
// The caller prints the message and ends the run with status 1.
std::optional<std::string> MagicSetsQueryRefusal();

// Replaces the rules of `IDB` by, in this order, the query rules, the magic
// rules, the magic facts and the modified rules for the ground `Query`;
// rules that the query does not reach are dropped. When it cannot apply (no
// IDB query literal with arguments, constraints present, a disjunctive
// rule) it says why on the standard error stream and changes nothing.
// Facts, constraints, weak constraints and the query are never changed.
void MagicRewriting();
