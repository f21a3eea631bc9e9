#pragma once
// How the model checker reads ground rules, interpretations and atom sets.
//
// Truth in the checker: an atom is true when its value is must-be-true or
// one of the two true values, false when its value is false; an undefined
// atom is neither. Every reader checks the atom's number against the array
// it reads, so an atom beyond an interpretation reads as undefined and one
// beyond a set as no member: a rule that names an atom the caller's arrays
// do not cover is never read past their end.
#include <cstdint>

#include "core/ground_interpretation.h"
#include "core/rule.h"

using GROUND_LITERAL = TLITERAL<GATOM>;
using GROUND_HEAD = TDISJUNCTION<GATOM>;
using GROUND_BODY = TCONJUNCTION<GROUND_LITERAL>;
using GROUND_RULE = TRULE<GATOM, GROUND_LITERAL>;
using GROUND_CONSTRAINT = TCONSTRAINT<GROUND_LITERAL>;
using GROUND_PROGRAM = TPROGRAM<GROUND_RULE>;  // a component's rules, as pointers

inline bool isTrueAtom(GINTERPRET const& I, GATOM a) {
    if (a.index >= I.values.size()) return false;
    std::int32_t v = I.values[a.index];
    return v == TV_MUST_BE_TRUE || v > TV_MUST_BE_TRUE + 1;
}

inline bool isFalseAtom(GINTERPRET const& I, GATOM a) {
    return a.index < I.values.size() && I.values[a.index] == TV_FALSE;
}

inline bool isMustBeTrueAtom(GINTERPRET const& I, GATOM a) {
    return a.index < I.values.size() && I.values[a.index] == TV_MUST_BE_TRUE;
}

inline bool isMember(GATOMSET const& set, GATOM a) { return a.index < set.size() && set[a.index] != 0; }

// The rule behind an element of a rule sequence: rule vectors hold the
// rules themselves, component programs and collected lists hold pointers.
inline GROUND_RULE const& ruleOf(GROUND_RULE const& rule) { return rule; }
inline GROUND_RULE const& ruleOf(GROUND_RULE const* rule) { return *rule; }
