#pragma once
// The propositional converter: for a program that is already ground and has
// no built-in literal, it turns the non-ground containers directly into the
// ground ones. Literals over predicates defined by facts only are decided
// against the facts; every other atom becomes a ground atom. I stays empty
// and the facts stay in EDB.
#include <vector>

#include "grounder/grounding_types.h"

// Converts one body: false when it is certainly false; otherwise the
// literals that stay are appended to `groundBody` (which starts empty).
bool transformConjunction(NG_BODY const& body, VATOMSET const& facts, G_BODY& groundBody);

// Fills the ground containers (appending). False when a constraint is
// violated whatever the model: the program has no answer set; with
// `instantiate` the instantiation then says so and holds no rule and no
// constraint.
bool GroundPropositionalInput(std::vector<NG_RULE> const& rules, std::vector<NG_CONSTRAINT> const& constraints,
                              std::vector<NG_WEAKCONSTRAINT> const& weakConstraints, VATOMSET const& facts,
                              std::vector<G_RULE>& groundRules, std::vector<G_CONSTRAINT>& groundConstraints,
                              std::vector<G_WEAKCONSTRAINT>& groundWeakConstraints,
                              std::vector<G_WEAKCONSTRAINT>& violatedWeakConstraints, bool instantiate);
