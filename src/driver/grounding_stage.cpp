#include "driver/grounding_stage.h"

#include <cstdint>
#include <cstdlib>
#include <iostream>

#include "core/dependency_graph.h"
#include "core/depgraph_report.h"
#include "core/ground_interpretation.h"
#include "core/options.h"
#include "core/program.h"
#include "driver/driver_settings.h"
#include "driver/ground_listings.h"
#include "driver/safe_exit.h"
#include "grounder/grounding.h"
#include "grounder/propositional_converter.h"
#include "language/parser_state.h"

namespace {

constexpr std::uint32_t NoBound = 0xFFFFFFFFu;  // a level value with all bits set

// Grounds the program; returns whether an answer set may exist, and sets
// `groundingError` when grounding stopped on an error.
bool ground(bool builtinsFound, bool& groundingError) {
    groundingError = false;
    if (OptionGroundingProp && IsIDBGround && IsConstraintsGround && IsWConstraintsGround && IsQueryGround &&
        !builtinsFound)
        return GroundPropositionalInput(IDB, Constraints, WConstraints, EDB, GroundIDB, GroundConstraints,
                                        GroundWConstraints, ViolatedWConstraints, instantiateOnly);
    timer[5].start();
    std::vector<TCONSTRAINT<TLITERAL<ATOM>>> const noConstraints;
    DEPGRAPH<ATOM> graph(IDB, noConstraints, DEPGRAPH_PREDICATE_LEVEL | DEPGRAPH_SPECIAL_ORDERING);
    timer[5].stop();
    GROUNDING grounder(&graph, instantiateOnly);
    grounder.init();
    grounder.status = 0;
    return grounder.Ground(groundingError);
}

// The bound per level from "-costbound=": the given values in thousandths,
// "_" (the largest unsigned) for no bound; a value whose thousandths do not
// fit stays the largest bound short of "no bound".
COST costBound(unsigned levels) {
    COST bound(levels);
    for (int& value : bound.values) value = static_cast<int>(NoBound);
    for (unsigned i = 0; i < levels && i < costBoundList.size(); ++i) {
        unsigned given = costBoundList[i];
        if (given == NoBound) continue;
        std::uint64_t thousandths = static_cast<std::uint64_t>(given) * 1000;
        if (thousandths >= NoBound) thousandths = NoBound - 1;
        bound[i] = static_cast<int>(static_cast<std::uint32_t>(thousandths));
    }
    return bound;
}

// Adds up the weights of the weak constraints violated in every answer
// set, level by level, and ends the run with status 1 (and no message) as
// soon as that cost exceeds the bound. Sums are taken in 64 bits: a level
// whose sum does not fit its 32-bit value is refused, never wrapped.
COST violatedCost(COST const& bound) {
    unsigned levels = bound.count();
    COST cost(levels);
    std::vector<std::uint64_t> sums(levels, 0);
    for (TWEAKCONSTRAINT<TLITERAL<GATOM>> const& weak : ViolatedWConstraints) {
        int level = weak.level.isInteger() ? weak.level.intValue() : 0;
        int weight = weak.weight.isInteger() ? weak.weight.intValue() : 0;
        if (level < 1 || static_cast<unsigned>(level) > levels || weight < 0) continue;
        std::uint64_t& sum = sums[level - 1];
        sum += static_cast<std::uint64_t>(weight);
        if (sum >= NoBound) {
            std::cout.flush();
            std::cerr << "Error: the cost of the weak constraints violated in every answer set is out of range."
                      << std::endl;
            SafeExit(1);
        }
        cost[level - 1] = static_cast<int>(static_cast<std::uint32_t>(sum));
        if (compareCost(cost, bound) > 0) SafeExit(1);
    }
    return cost;
}

[[noreturn]] void endWithoutSearch(GROUNDING_STAGE_HOOKS const& hooks, bool groundingError) {
    timer[9].stop();
    if (OptionStatsLevel > 0 && hooks.finalStatistics) hooks.finalStatistics();
    SafeExit(groundingError ? 1 : 0);
}

}  // namespace

GROUNDING_OUTCOME RunGroundingStage(bool builtinsFound, GROUNDING_STAGE_HOOKS const& hooks) {
    // 22.
    timer[4].start();
    bool groundingError = false;
    bool noAnswerSet = !ground(builtinsFound, groundingError);
    timer[4].stop();

    // 23.
    PrintGroundListings(std::cout, printMask);

    // 24.
    GROUNDING_OUTCOME outcome;
    outcome.bound = costBound(MaxWeakConstraintLevel);
    outcome.violatedCost = violatedCost(outcome.bound);

    // 25.
    GATOM::frozen = true;
    GINTERPRET::SIZE = GATOM::count();
    GATOMSET::SIZE = GATOM::count();
    if (OptionStatsLevel > 0 && hooks.statisticsAfterGrounding) hooks.statisticsAfterGrounding();

    // 26.
    if (depGraphOnly) {
        testDEPGRAPH(IDB, Constraints, GroundIDB, GroundConstraints);
        std::exit(StatusAfterOutput(0));
    }

    // 27., 28.
    if (instantiateOnly) {
        PrintInstantiation(std::cout);
        endWithoutSearch(hooks, groundingError);
    }
    if (noAnswerSet) endWithoutSearch(hooks, groundingError);
    return outcome;
}
