/*
 * Converts an already ground program straight into ground rules, constraints and weak constraints.
 * Each body goes through transformConjunction, which decides literals over EDB predicates against
 * the facts and interns every other literal as a ground literal. Rules keep each head atom once, a
 * constraint whose body empties ends the conversion, and weak constraints are split by whether
 * their body stayed. Along the way the largest integer weak-constraint level is raised into
 * MaxWeakConstraintLevel.
 */
#include "grounder/propositional_converter.h"

#include <iostream>

#include "core/aggregate.h"
#include "core/program.h"
#include "grounder/ground_body_builder.h"

namespace {

// Interns an atom as a ground atom; an aggregate atom's ground set and
// function are interned too.
GATOM internAtom(ATOM const& atom) {
    GATOM ground(atom);
    if (atom.isAggregate()) internGroundAggregate(ground);
    return ground;
}

}  // namespace

bool transformConjunction(NG_BODY const& body, VATOMSET const& facts, G_BODY& groundBody) {
    GroundBodyBuilder builder(groundBody);
    for (NG_LITERAL const& literal : body) {
        ATOM const& atom = literal.atom;
        if (!atom.isAggregate() && atom.getType() == PREDICATE_NAMES::TYPE_EDB) {
            // A positive literal needs its atom among the facts and a negative one needs it
            // absent, so when contains equals negative the literal is false and so is the whole
            // body.
            if (facts.contains(atom) == literal.negative) return false;
            continue;  // true, and decided
        }
        builder.add(G_LITERAL(internAtom(atom), literal.negative));
    }
    return true;
}

bool GroundPropositionalInput(std::vector<NG_RULE> const& rules, std::vector<NG_CONSTRAINT> const& constraints,
                              std::vector<NG_WEAKCONSTRAINT> const& weakConstraints, VATOMSET const& facts,
                              std::vector<G_RULE>& groundRules, std::vector<G_CONSTRAINT>& groundConstraints,
                              std::vector<G_WEAKCONSTRAINT>& groundWeakConstraints,
                              std::vector<G_WEAKCONSTRAINT>& violatedWeakConstraints, bool instantiate) {
    for (NG_RULE const& rule : rules) {
        auto head = std::make_unique<TDISJUNCTION<GATOM>>();
        if (rule.head)
            for (ATOM const& atom : *rule.head) {
                GATOM ground = internAtom(atom);
                bool repeated = false;
                // The linear scan keeps each head atom once, so a head a | a becomes the single
                // disjunct a.
                for (GATOM g : *head) repeated = repeated || g == ground;
                if (!repeated) head->push_back(ground);
            }
        if (!rule.body) {
            groundRules.emplace_back(std::move(head), nullptr);
            continue;
        }
        auto body = std::make_unique<G_BODY>();
        // A body that is certainly false drops the whole rule.
        if (!transformConjunction(*rule.body, facts, *body)) continue;
        // When every literal was decided true, the rule is stored with a null body rather than an
        // empty one.
        if (body->empty()) body.reset();
        groundRules.emplace_back(std::move(head), std::move(body));
    }

    for (NG_CONSTRAINT const& constraint : constraints) {
        G_BODY body;
        if (!transformConjunction(constraint.body, facts, body)) continue;
        // An empty body means every literal was decided true, so the constraint is violated in
        // every model.
        if (!body.empty()) {
            groundConstraints.emplace_back(std::move(body)).role = groundRoleOf(constraint, nullptr);
            continue;
        }
        // The clear calls empty the output vectors entirely, so the printed instantiation holds
        // only the constraint that can never be satisfied.
        if (instantiate) {
            std::cout << "% A constraint will always be violated, " << '\n'
                      << "% so this program does not have any answer set." << '\n'
                      << ":- not a_Constant_Never_Occurring_In_Regular_Programs." << '\n';
            groundRules.clear();
            groundConstraints.clear();
        }
        return false;
    }

    for (NG_WEAKCONSTRAINT const& weakConstraint : weakConstraints) {
        G_BODY body;
        bool possible = transformConjunction(weakConstraint.body, facts, body);
        // A body that emptied is violated in every model and goes to the violated list; a false
        // body leaves the weak constraint out, yet its level is still counted below.
        if (possible) {
            if (body.empty())
                violatedWeakConstraints.emplace_back(std::move(body), weakConstraint.weight, weakConstraint.level);
            else
                groundWeakConstraints.emplace_back(std::move(body), weakConstraint.weight, weakConstraint.level);
        }
        // Only an integer level takes part in the maximum.
        if (weakConstraint.level.isInteger()) {
            unsigned level = static_cast<unsigned>(weakConstraint.level.intValue());
            if (level > MaxWeakConstraintLevel) MaxWeakConstraintLevel = level;
        }
    }
    return true;
}
