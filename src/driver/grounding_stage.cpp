#include "driver/grounding_stage.h"

#include <cstdint>
#include <iostream>

#include "core/dependency_graph.h"
#include "core/depgraph_report.h"
#include "core/ground_interpretation.h"
#include "core/internal_error.h"
#include "core/options.h"
#include "core/program.h"
#include "driver/driver_settings.h"
#include "driver/ground_listings.h"
#include "driver/violated_cost.h"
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
    timer[TIMER_DEPGRAPH].start();
    std::vector<TCONSTRAINT<TLITERAL<ATOM>>> const noConstraints;
    DEPGRAPH<ATOM> graph(IDB, noConstraints, DEPGRAPH_PREDICATE_LEVEL | DEPGRAPH_SPECIAL_ORDERING);
    timer[TIMER_DEPGRAPH].stop();
    GROUNDING grounder(&graph, instantiateOnly);
    grounder.init();
    grounder.status = 0;
    return grounder.Ground(groundingError);
}

// The bound per level from "-costbound=": the given values in thousandths,
// "_" (the largest unsigned) for no bound; a value whose thousandths do not
// fit stays the largest bound short of "no bound".
COST costBound(unsigned levels) {
    COST bound(levels, static_cast<int>(NoBound));
    for (unsigned i = 0; i < levels && i < costBoundList.size(); ++i) {
        unsigned given = costBoundList[i];
        if (given == NoBound) continue;
        std::uint64_t thousandths = static_cast<std::uint64_t>(given) * 1000;
        if (thousandths >= NoBound) thousandths = NoBound - 1;
        bound[i] = static_cast<int>(static_cast<std::uint32_t>(thousandths));
    }
    return bound;
}

[[noreturn]] void endWithoutSearch(GROUNDING_STAGE_HOOKS const& hooks, bool groundingError) {
    timer[TIMER_UNTIL_SEARCH].stop();
    if (OptionStatsLevel > 0 && hooks.finalStatistics) hooks.finalStatistics();
    SafeExit(groundingError ? 1 : 0);
}

}  // namespace

GROUNDING_OUTCOME RunGroundingStage(bool builtinsFound, GROUNDING_STAGE_HOOKS const& hooks) {
    timer[TIMER_INSTANTIATION].start();
    bool groundingError = false;
    bool noAnswerSet = !ground(builtinsFound, groundingError);
    timer[TIMER_INSTANTIATION].stop();

    PrintGroundListings(std::cout, printMask);

    // Weak constraints violated in every answer set may already exceed the
    // bound.
    GROUNDING_OUTCOME outcome;
    outcome.bound = costBound(MaxWeakConstraintLevel);
    outcome.violatedCost = COST(MaxWeakConstraintLevel);
    AddViolatedWeights(outcome.violatedCost, outcome.bound, ViolatedWConstraints);

    GATOM::frozen = true;
    GINTERPRET::SIZE = GATOM::count();
    GATOMSET::SIZE = GATOM::count();
    if (OptionStatsLevel > 0 && hooks.statisticsAfterGrounding) hooks.statisticsAfterGrounding();

    if (depGraphOnly) {
        testDEPGRAPH(IDB, Constraints, GroundIDB, GroundConstraints);
        EndRun(0);
    }

    // "-instantiate" stops here whether or not grounding proved that no
    // answer set exists.
    if (instantiateOnly) {
        PrintInstantiation(std::cout);
        endWithoutSearch(hooks, groundingError);
    }
    if (noAnswerSet) endWithoutSearch(hooks, groundingError);
    return outcome;
}
