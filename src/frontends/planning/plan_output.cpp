/*
 * Sorts the atoms of the interpretation after grounding and of a model into per-time state and
 * action lists, then prints them. Atoms are classified by the sets actionGatoms, costGatoms and
 * fluentGatoms, which the after-grounding callback fills. Each atom's time point is its last
 * integer argument. Outside secure planning it prints STATE and ACTIONS lines before the PLAN
 * line. In secure planning it prints only the PLAN line and remembers each model's action set in
 * collectedPrintedPlans, so the same plan is printed once.
 */
#include "frontends/planning/plan_output.h"

#include <iostream>
#include <string>

#include "core/ground_interpretation.h"
#include "core/options.h"
#include "core/program.h"
#include "frontends/planning/plan_tables.h"
#include "frontends/planning/plan_text.h"
#include "frontends/planning/secure_plans.h"

namespace {

bool secure() { return (FPlan & 1) != 0; }

// A time point inside 0..limit, or -1.
int slot(int time, int limit) { return time >= 0 && time <= limit ? time : -1; }

// Counts from the end: 1 is the last argument and 2 the one before it. The result is -1 when there
// are fewer arguments or the argument is not an integer, and callers treat -1 as absent.
int intArgument(ATOM const& atom, unsigned fromEnd) {
    unsigned arity = atom.getArity();
    if (arity < fromEnd) return -1;
    TERM const& term = atom.getParam(arity - fromEnd);
    return term.isInteger() ? term.intValue() : -1;
}

// The number of leading arguments of `atom` that are not the user's: the
// object argument, which atoms of complementary predicates carry when
// objects exist. Cost atoms never carry it.
unsigned objectArguments(ATOM const& atom) {
    return ObjectsExist && atom.getArity() > 0 && atom.occursComplementary() ? 1 : 0;
}

// The cost atom of `atom` in `costs` (the last match), or null.
ATOM const* costOf(ATOM const& atom, std::vector<ATOM> const& costs) {
    // A cost atom repeats the action's arguments after the object argument, time included, and
    // adds one trailing argument, or two when levels are used. For example, move(a,b,3) without
    // levels matches a cost atom of arity 4 whose first three arguments are a, b and 3.
    std::string const name = std::string(costsPrefix) + atom.getName();
    unsigned const dropped = costLevelsUsed ? 2 : 1;
    unsigned const first = objectArguments(atom);
    unsigned const compared = atom.getArity() - first;
    ATOM const* found = nullptr;
    for (ATOM const& cost : costs) {
        if (name != cost.getName() || cost.getArity() != compared + dropped) continue;
        bool same = true;
        // The comparison stops at the first argument that differs.
        for (unsigned i = 0; i < compared && same; ++i) same = cost.getParam(i) == atom.getParam(first + i);
        // A later match overwrites an earlier one, so the last match in `costs` wins.
        if (same) found = &cost;
    }
    return found;
}

void printActionList(std::vector<ATOM> const& list, std::vector<ATOM> const* costs) {
    if (list.empty()) std::cout << "(no action)";
    else printStateOrActions(list, costs);
}

void printCost(COST const& cost) {
    std::cout << "  COST: ";
    if (!costLevelsUsed) {
        // Without levels only the first entry is printed, scaled down by 1000; for example, a
        // stored 3000 prints as 3.
        if (cost.count() == 0) std::cout << "0";
        else std::cout << cost[0] / 1000;
        return;
    }
    std::cout << "<";
    // With levels each entry prints as [value:level], with levels counted from 1; two levels print
    // as <[v1:1],[v2:2]>.
    for (unsigned i = 0; i < cost.count(); ++i) std::cout << (i ? "," : "") << "[" << cost[i] / 1000 << ":" << i + 1 << "]";
    std::cout << ">";
}

}  // namespace

int timeOf(ATOM const& atom) { return intArgument(atom, 1); }

void printStateOrActions(std::vector<ATOM> const& literals, std::vector<ATOM> const* costs) {
    for (std::size_t i = 0; i < literals.size(); ++i) {
        ATOM const& atom = literals[i];
        if (i) std::cout << ", ";
        std::cout << atom.getName();
        unsigned const first = objectArguments(atom);
        // The last argument is the time and is left out, as is a leading object argument. For
        // example, at(a,2) prints as at(a), and an atom with only a time argument, such as
        // done(2), prints as its bare name.
        unsigned const end = atom.getArity() > first ? atom.getArity() - 1 : first;
        if (end > first) {
            std::cout << "(";
            for (unsigned j = first; j < end; ++j) std::cout << (j > first ? "," : "") << atom.getParam(j);
            std::cout << ")";
        }
        if (!costs) continue;
        ATOM const* cost = costOf(atom, *costs);
        if (!cost) continue;
        int const value = intArgument(*cost, 1);
        // Costs of 0 are not shown.
        if (value == 0) continue;
        if (costLevelsUsed) std::cout << ":<" << value << ":" << intArgument(*cost, 2) << ">";
        else std::cout << ":" << value;
    }
}

bool printPlan(INTERPRET const* I, GINTERPRET const* model, bool afterFirst, bool withCosts) {
    if (secure()) {
        GATOMSET plan;
        if (model)
            for (unsigned a = 0; a < GATOM::count(); ++a)
                if (actionGatoms && (*actionGatoms)[a] && model->isTrue(GATOM(a))) plan[a] = 1;
        // The insert fails for a set equal to one already printed. Without a model the empty set
        // stands for the plan, so a second call without a model also prints nothing.
        if (!collectedPrintedPlans.insert(plan).second) return false;
    }
    int const length = maxPlanLength;
    // Time points run from 0 to length: there are length+1 states, and length action steps, one
    // between each pair of consecutive states.
    std::vector<std::vector<ATOM>> states(static_cast<std::size_t>(length) + 1);
    std::vector<std::vector<ATOM>> actionLists(static_cast<std::size_t>(length));
    std::vector<ATOM> costs;

    if (!secure() && I) {
        for (auto const& [name, index] : fluents.map) {
            for (std::string const& predicateName : {std::string(name.view()), "-" + std::string(name.view())}) {
                auto [predicate, known] = ATOM::Predicates.find(predicateName.c_str());
                if (!known) continue;
                for (ATOM const& atom : I->positive[predicate])
                    if (int t = slot(timeOf(atom), length); t >= 0) states[t].push_back(atom);
            }
        }
    }
    if (model) {
        for (unsigned a = 0; a < GATOM::count(); ++a) {
            GATOM const atom(a);
            if (!model->isTrue(atom)) continue;
            ATOM const& ground = atom.getAtom();
            if (actionGatoms && (*actionGatoms)[a]) {
                // Actions go to steps 0..length-1, so an action at time length, or one without an
                // integer time, is dropped.
                if (int t = slot(timeOf(ground), length - 1); t >= 0) actionLists[t].push_back(ground);
            } else if (costsUsed && costGatoms && (*costGatoms)[a]) {
                costs.push_back(ground);
            } else if (!secure() && fluentGatoms && (*fluentGatoms)[a]) {
                if (int t = slot(timeOf(ground), length); t >= 0) states[t].push_back(ground);
            }
        }
    }

    std::vector<ATOM> const* costList = costsUsed ? &costs : nullptr;
    // An empty line separates a plan from the one printed before it.
    if (afterFirst && !OptionSilent) std::cout << '\n';
    if (!secure()) {
        for (int t = 0; t <= length; ++t) {
            std::cout << "STATE " << t << ": ";
            printStateOrActions(states[t], nullptr);
            std::cout << std::endl;
            if (t < length) {
                std::cout << "ACTIONS: ";
                printActionList(actionLists[t], costList);
                std::cout << std::endl;
            }
        }
    }
    // The sound check is tried first, then the complete check, each only when its option is
    // non-negative. A plan that passes the sound check is labelled secure, and one that passes
    // only the complete check has unknown security.
    if (!model) std::cout << "PLAN: ";
    else if (FPsoundcheck >= 0 && checkPlan(*model, GroundIDB, GroundConstraints, FPsoundcheck)) std::cout << "PLAN (secure): ";
    else if (FPcompletecheck >= 0 && checkPlan(*model, GroundIDB, GroundConstraints, FPcompletecheck))
        std::cout << "PLAN (security unknown): ";
    else std::cout << "PLAN: ";
    for (int t = 0; t < length; ++t) {
        if (t) std::cout << "; ";
        printActionList(actionLists[t], costList);
    }
    // Without a model grounding left nothing to choose: no action happens,
    // so nothing costs, at each level the program's weak constraints use.
    if (withCosts) printCost(model ? model->cost : COST(MaxWeakConstraintLevel));
    std::cout << std::endl;
    return true;
}
