#pragma once
// Magic sets, first step: the adornment. Starting from the query it works
// out, for every IDB predicate the query reaches, which arguments will be
// known ("b", bound) and which not ("f", free) when the predicate is asked
// for, and makes one copy of each reachable rule per such pattern. Within a
// rule the bindings pass sideways from the head through the body, in an
// order chosen literal by literal: among the literals that can be evaluated
// with the bindings known so far, the most preferable one is taken.
//
// An adorned predicate is named by the predicate's name, "#" and its
// adornment (p#bf); it has the arity and type of the predicate it adorns.
// Adorned and magic predicates are not internal.
#include <string>
#include <string_view>
#include <vector>

#include "core/literal.h"
#include "core/rule.h"

// An adorned rule. Its body keeps the order in which the sideways passing
// took the literals (negative literals may stand before positive ones):
// the magic rules are made from the literals before each adorned literal.
struct ADORNED_RULE {
    TDISJUNCTION<ATOM> head;              // one atom
    std::vector<TLITERAL<ATOM>> body;     // in the order the literals were taken
    bool hasBody = false;                 // false for a rule without body
};

// The adornment of an adorned predicate name: the string of "b" and "f"
// after its last "#"; empty for any other name (one without "#", or whose
// text after the last "#" is not an adornment, as in the names of the
// aggregates' auxiliary predicates).
std::string_view adornmentOf(std::string_view name);

// The name without its adornment; the name itself when it has none.
std::string getUnadornedName(std::string_view name);

// The adorned rules reachable from `query`, in the order they were made,
// and in `adornedQuery` the query's IDB literals: one with arguments as its
// adorned atom (positive, whatever its sign), one without as it is. Other
// query literals are left out. Reads `rules` and `weakConstraints` only.
//
// Predicates that aggregates of reached rules, or weak constraints, range
// over keep their rules unadorned (all their arguments free), since those
// rules are never asked for through an adorned literal.
std::vector<ADORNED_RULE> adorn(TCONJUNCTION<TLITERAL<ATOM>> const& query,
                                std::vector<TRULE<ATOM, TLITERAL<ATOM>>> const& rules,
                                std::vector<TWEAKCONSTRAINT<TLITERAL<ATOM>>> const& weakConstraints,
                                TCONJUNCTION<TLITERAL<ATOM>>& adornedQuery);
