/*
 * Decides whether a plan found by the main search is secure. checkPlan takes the plan's true
 * action atoms from a model and answers from the per-method cache when it can; otherwise
 * checkRules keeps the rules with the plan's actions fixed and makes "$abs" follow from each
 * planned action not happening, and checkConstraints turns failure tests into "$abs" rules or
 * guarded constraints. executeCheck then runs a second model generator that stops at its first
 * answer set; the plan is secure when none exists, and the result is remembered in a cache that
 * evicts its oldest plans.
 */
#include "frontends/planning/secure_plans.h"

#include "core/aggregate.h"
#include "core/options.h"
#include "frontends/planning/plan_output.h"
#include "frontends/planning/plan_tables.h"
#include "frontends/planning/reserved_atoms.h"
#include "generator/model_generator.h"

namespace {

using GLITERAL = TLITERAL<GATOM>;
using GBODY = TCONJUNCTION<GLITERAL>;

// Before the ground-atom marks exist, no atom counts as an action or fluent.
bool isAction(GATOM atom) { return actionGatoms && (*actionGatoms)[atom.index]; }
bool isFluent(GATOM atom) { return fluentGatoms && (*fluentGatoms)[atom.index]; }

// Whether the literal over an action atom says the opposite of the plan.
bool contradicts(GLITERAL const& literal, GATOMSET const& plan) {
    bool planned = plan[literal.atom.index] != 0;
    return literal.negative ? planned : !planned;
}

GRULE ruleOf(GATOM head, GBODY body) {
    auto h = std::make_unique<TDISJUNCTION<GATOM>>();
    h->push_back(head);
    return GRULE(std::move(h), std::make_unique<GBODY>(std::move(body)));
}

// The rules of the check program: the plan's actions happen when they are
// executable, and "$abs" holds when one of them is not.
PLAN_GRULES checkRules(PLAN_GRULES const& rules, GATOMSET const& plan) {
    PLAN_GRULES result;
    // For each planned action, "$abs :- not action": a development in which it does not happen is
    // a failure.
    for (unsigned a = 0; a < plan.size(); ++a) {
        if (!plan[a]) continue;
        GBODY body;
        body.add(GLITERAL(GATOM(a), true));
        result.push_back(ruleOf(absAtom(), std::move(body)));
    }
    for (GRULE const& rule : rules) {
        if (!rule.head || rule.head->empty()) continue;
        GATOM const head = rule.head->front();
        // Rules for actions are kept only for planned actions, so no other action can happen.
        if (isAction(head)) {
            if (!plan[head.index]) continue;
            auto h = std::make_unique<TDISJUNCTION<GATOM>>();
            h->push_back(head);
            result.emplace_back(std::move(h), rule.body ? std::make_unique<GBODY>(*rule.body) : nullptr);
            continue;
        }
        bool dropped = false;
        // A rule with an action literal that contradicts the fixed plan can never fire and is left
        // out.
        if (rule.body)
            for (GLITERAL const& literal : *rule.body)
                if (isAction(literal.atom) && contradicts(literal, plan)) dropped = true;
        if (!dropped) result.push_back(GRULE(rule.head.get(), rule.body.get()));
    }
    return result;
}

// How one constraint enters the check program.
enum class CONSTRAINT_ROLE { Copy, Drop, FailureTest };

// A constraint on a transition or on a later state tests for failure, also
// when grounding left only fluents of the initial state in it, or none.
// Other constraints are told by their literals.
CONSTRAINT_ROLE roleOf(GCONSTRAINT const& constraint, GATOMSET const& plan) {
    for (GLITERAL const& literal : constraint.body) {
        // The first fluent after the initial state or the first action literal decides; a
        // constraint whose action literal contradicts the plan can never be violated and is
        // dropped.
        if (isFluent(literal.atom) && timeOf(literal.atom.getAtom()) > 0) return CONSTRAINT_ROLE::FailureTest;
        if (isAction(literal.atom))
            return contradicts(literal, plan) ? CONSTRAINT_ROLE::Drop : CONSTRAINT_ROLE::FailureTest;
    }
    // Without such literals, the role stored at grounding decides.
    bool const failure = constraint.role == TRANSITION_CONSTRAINT || constraint.role == LATER_STATE_CONSTRAINT;
    return failure ? CONSTRAINT_ROLE::FailureTest : CONSTRAINT_ROLE::Copy;
}

// The check program's constraints; failure tests go to `rules` (method 0)
// or keep "not $abs" (method 1).
PLAN_GCONSTRAINTS checkConstraints(PLAN_GCONSTRAINTS const& constraints, GATOMSET const& plan, int method,
                                   PLAN_GRULES& rules) {
    PLAN_GCONSTRAINTS result;
    bool goalMet = false;
    for (GCONSTRAINT const& constraint : constraints) {
        if (!constraint.body.empty()) {
            GATOM const first = constraint.body[0].atom;
            // The goal constraint is replaced by the last constraint built below.
            if (first == goalAtom()) {
                goalMet = true;
                continue;
            }
            // Constraints starting with "$abs" itself or with an aggregate stay out.
            if (first == absAtom() || first.getAtom().isAggregate()) continue;
        }
        switch (roleOf(constraint, plan)) {
            case CONSTRAINT_ROLE::Drop: break;
            case CONSTRAINT_ROLE::Copy: result.emplace_back(constraint.body); break;
            case CONSTRAINT_ROLE::FailureTest:
                if (method == 0) {
                    rules.push_back(ruleOf(absAtom(), constraint.body));
                } else {
                    GBODY body = constraint.body;
                    body.add(GLITERAL(absAtom(), true));
                    result.emplace_back(std::move(body));
                }
                break;
        }
    }
    // The last constraint, ":- $goal, not $abs" or ":- not $abs" when no goal constraint was seen,
    // keeps only developments that miss the goal or reach "$abs", that is, failing ones.
    GBODY last;
    if (goalMet) last.add(GLITERAL(goalAtom(), false));
    last.add(GLITERAL(absAtom(), true));
    result.emplace_back(std::move(last));
    return result;
}

void remember(PLAN_CACHE& cache, GATOMSET const& plan, bool secure) {
    cache.results.emplace(plan, secure);
    cache.order.push_front(plan);
    // Once the cache holds more than planCacheSize plans, the oldest tenth plus one are evicted:
    // with a size of 100, the 101st plan evicts 11, leaving 90.
    if (cache.results.size() <= planCacheSize) return;
    for (unsigned evicted = planCacheSize / 10 + 1; evicted > 0 && !cache.order.empty(); --evicted) {
        cache.results.erase(cache.order.back());
        cache.order.pop_back();
    }
}

// Stops the check search at its first answer set: only whether one exists
// matters.
bool stopAtFirst(MODEL_GENERATOR*, INTERPRET const*, GINTERPRET const*) { return false; }

}  // namespace

GATOMSET planOf(GINTERPRET const& model) {
    GATOMSET plan;
    // Every index of the atom set is looked at; only true action atoms enter the plan.
    for (unsigned a = 0; a < plan.size(); ++a)
        if (isAction(GATOM(a)) && model.isTrue(GATOM(a))) plan[a] = 1;
    return plan;
}

bool checkPlan(GINTERPRET const& model, PLAN_GRULES const& rules, PLAN_GCONSTRAINTS const& constraints,
               int method) {
    ++planCheckCounter;
    GATOMSET const plan = planOf(model);
    // Method 0 uses the first cache, every other method the second.
    PLAN_CACHE& cache = collectedPlans[method == 0 ? 0 : 1];
    if (auto known = cache.results.find(plan); known != cache.results.end()) {
        ++planCacheHit;
        return known->second;
    }
    PLAN_GRULES checkProgram = checkRules(rules, plan);
    PLAN_GCONSTRAINTS checkProgramConstraints = checkConstraints(constraints, plan, method, checkProgram);
    bool const secure = executeCheck(checkProgram, checkProgramConstraints);
    remember(cache, plan, secure);
    return secure;
}

bool executeCheck(PLAN_GRULES& rules, PLAN_GCONSTRAINTS& constraints) {
    std::vector<GWEAKCONSTRAINT> noWeakConstraints;
    // One answer set is enough; stopAtFirst ends the search there, and finding none means the plan
    // is secure.
    unsigned const wanted = 1;
    MODEL_GENERATOR generator(rules, constraints, noWeakConstraints, nullptr, nullptr, nullptr, wanted, nullptr,
                              MODEL_GENERATOR::MODEL_CHECK | MODEL_GENERATOR::GUS, stopAtFirst, nullptr, false,
                              nullptr, false, false, false, false, 0, AGGREGATEATOM::aggregateFunctionsCount,
                              HeuristicSequence, HeuristicCombinationSequence);
    generator.run();
    return generator.answerSetsComputed == 0;
}
