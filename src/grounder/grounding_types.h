#pragma once
// Small vocabulary shared by every part of the grounder.
#include <cstdint>

#include "core/atom_set.h"
#include "core/literal.h"
#include "core/rule.h"

// Which stored atoms a positive body literal is joined with.
enum INTERPRETATIONS_RANGE : std::int32_t {
    rI = 0,          // the true and then the undefined part of I
    rDeltaNF = 1,    // the true and then the undefined part of the increment only
    rI_DeltaNF = 2,  // I, and then the increment
};

// The kind of clause being instantiated.
enum TYPECLAUSE : std::int32_t { tRule = 0, tConstraint = 1, tWeakConstraint = 2 };

// Slots of the substitution: the statement builders number the variables of
// one statement from 0 and stay below this bound.
inline constexpr unsigned SubstitutionSize = 60;

// Codes of the built-in predicates (their indices in the predicate table).
enum BUILTIN_CODE : unsigned {
    bEQ = 0, bNE = 1, bLT = 2, bGT = 3, bLE = 4, bGE = 5,  // comparisons
    bINT = 6, bSUCC = 7, bPLUS = 8, bTIMES = 9,            // arithmetic
};
inline bool isComparisonBuiltin(unsigned predicate) { return predicate <= bGE; }

using NG_LITERAL = TLITERAL<ATOM>;
using NG_BODY = TCONJUNCTION<NG_LITERAL>;
using NG_RULE = TRULE<ATOM, NG_LITERAL>;
using NG_CONSTRAINT = TCONSTRAINT<NG_LITERAL>;
using NG_WEAKCONSTRAINT = TWEAKCONSTRAINT<NG_LITERAL>;
using G_LITERAL = TLITERAL<GATOM>;
using G_BODY = TCONJUNCTION<G_LITERAL>;
using G_RULE = TRULE<GATOM, G_LITERAL>;
using G_CONSTRAINT = TCONSTRAINT<G_LITERAL>;
using G_WEAKCONSTRAINT = TWEAKCONSTRAINT<G_LITERAL>;

// Predicate kinds as the grounder asks for them.
inline PREDICATE_NAMES::TYPE predicateType(ATOM const& atom) { return atom.getType(); }
inline bool isBuiltinAtom(ATOM const& atom) { return atom.getType() == PREDICATE_NAMES::TYPE_BUILTIN; }
inline bool isFactsOnlyAtom(ATOM const& atom) { return atom.getType() == PREDICATE_NAMES::TYPE_EDB; }

// The range over all atoms of `set`, which holds the atoms of `predicate`.
inline ATOMSET::FIND_RESULT rangeOf(ATOMSET const& set, unsigned predicate) {
    ATOMSET::FIND_RESULT range;
    range.name = &ATOM::Predicates.getItem(predicate);
    range.predicate = predicate;
    range.current = set.begin();
    range.end = set.end();
    return range;
}
