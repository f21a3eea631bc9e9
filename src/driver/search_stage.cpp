#include "driver/search_stage.h"

#include <cstdint>
#include <iostream>
#include <map>
#include <vector>

#include "core/aggregate.h"
#include "core/dependency_graph.h"
#include "core/options.h"
#include "core/program.h"
#include "driver/driver_settings.h"
#include "driver/model_output.h"
#include "driver/option_values.h"
#include "driver/safe_exit.h"
#include "driver/violated_cost.h"

namespace {

ModelCallback answerCallback = nullptr;  // the callback of the mode or front-end, called by answerAndCheckOutput

// Every answer set goes through here: once standard output fails, the
// search stops at once instead of answering into the void.
bool answerAndCheckOutput(MODEL_GENERATOR* generator, INTERPRET const* interpretation, GINTERPRET const* model) {
    bool goOn = answerCallback(generator, interpretation, model);
    StopOnFailedOutput();
    return goOn;
}

void finalStatistics(SEARCH_STAGE_INPUT const& input, MODEL_GENERATOR const* generator) {
    if (OptionStatsLevel > 0 && input.finalStatistics) input.finalStatistics(generator);
}

// The non-ground rules tell whether the ground program is head-cycle-free;
// asked only when grounding multiplied the rules, since otherwise the
// generator's own ground graph answers as cheaply.
bool headCycleFreeByRules() {
    if (GroundIDB.size() <= 3 * IDB.size()) return false;
    std::vector<TCONSTRAINT<TLITERAL<ATOM>>> const noConstraints;
    DEPGRAPH<ATOM> graph(IDB, noConstraints, DEPGRAPH_PREDICATE_LEVEL);
    return graph.isHCF();
}

// Whether the one candidate of a run without search violates a ground
// weak or strong constraint: with no ground rule left, every atom still in
// a ground body is false in it, so a body violates it exactly when it has
// no positive literal.
template <class CLAUSE>
bool violatedWithoutSearch(CLAUSE const& clause) {
    return clause.body.firstNegative() == 0;
}

// No ground rule: the interpretation left by grounding is the one
// candidate, unless a constraint without positive literal rules it out. Its
// cost adds the weak constraints it violates to those grounding found
// violated, and may exceed the bound just as those alone may.
[[noreturn]] void answerWithoutSearch(SEARCH_STAGE_INPUT const& input) {
    for (GCONSTRAINT const& constraint : GroundConstraints)
        if (violatedWithoutSearch(constraint)) SafeExit(0);
    COST cost = input.violatedCost;
    bool costly = !ViolatedWConstraints.empty();
    if (AddViolatedWeights(cost, input.bound, GroundWConstraints, violatedWithoutSearch) != 0) costly = true;
    timer[TIMER_UNTIL_SEARCH].stop();
    if (OptionFrontend == FRONTEND_PLAIN) {
        if (!WConstraints.empty()) std::cout << "Best model: ";
        printModel(std::cout, &I, nullptr);
        std::cout << '\n';
        if (!WConstraints.empty()) printCostLine(std::cout, costly ? cost : COST());
    } else if (OptionFrontend == FRONTEND_SQL) {
        if (input.sqlPrint) input.sqlPrint(&I);
    } else if (input.callback) {
        input.callback(nullptr, &I, nullptr);
    }
    finalStatistics(input, nullptr);
    SafeExit(0);
}

// Hands the best model to the model callback once, timed as the generator
// times the models it hands over itself: its generator clock runs around
// the call, the callback clock inside it, and the first-answer-set clock
// until the callback counts the model as printed.
void handOverBestModel(MODEL_GENERATOR& generator) {
    generator.generatorTimer.start();
    bool firstPending = generator.answerSetsPrinted == 0 && !generator.firstModelTimer.running;
    if (firstPending) generator.firstModelTimer.start();
    generator.callbackTimer.start();
    answerAndCheckOutput(&generator, &I, generator.bestModel.get());
    generator.callbackTimer.stop();
    if (firstPending && generator.firstModelTimer.running) generator.firstModelTimer.stop();
    generator.generatorTimer.stop();
}

// Every cost the search can reach is at most, per level, the weights of
// all ground weak constraints plus the cost grounding found violated. When
// that sum does not fit a cost value below "no bound", costs could no
// longer be told apart: the run is refused instead.
void refuseUnrepresentableCosts(COST const& violated) {
    // Only the levels that occur: level numbers may be far apart.
    std::map<unsigned, std::uint64_t> sums;
    for (auto const& [k, value] : violated.stored())
        if (k < violated.count()) sums[k] = static_cast<std::uint32_t>(value);
    for (TWEAKCONSTRAINT<TLITERAL<GATOM>> const& weak : GroundWConstraints) {
        int level = weak.level.isInteger() ? weak.level.intValue() : 0;
        int weight = weak.weight.isInteger() ? weak.weight.intValue() : 0;
        if (level < 1 || static_cast<unsigned>(level) > violated.count() || weight < 0) continue;
        std::uint64_t& sum = sums.try_emplace(level - 1, static_cast<std::uint32_t>(violated[level - 1])).first->second;
        sum += static_cast<std::uint32_t>(weight);
    }
    for (auto const& [i, sum] : sums) {
        if (sum < 0xFFFFFFFFu) continue;
        std::cout.flush();
        std::cerr << "Error: the weak constraints of level " << i + 1
                  << " can add up to a cost that is out of range." << std::endl;
        SafeExit(1);
    }
}

// The heuristic sequences the search uses when the command line gave none.
void completeHeuristicSequences() {
    if (HeuristicSequence.empty()) ParseHeuristicSpecification("0,2,4,15,37,7,8,9,10,11", 0, HeuristicSequence);
    if (OptionHeuristicsConsiderComplementaryPT) {
        if (HeuristicCombinationSequence.empty()) {
            HeuristicCombinationSequence.assign(HeuristicSequence.size(), OptionHeuristicsCombineComplementaryPT);
        } else if (HeuristicCombinationSequence.size() != HeuristicSequence.size()) {
            std::cerr << "Length of --heuristic does not match length of --combineheuristic." << std::endl;
            SafeExit(1);
        }
    }
    if (HeuristicSequenceChecker.empty()) ParseHeuristicSpecification("6", 0, HeuristicSequenceChecker);
}

}  // namespace

void RunSearchStage(SEARCH_STAGE_INPUT const& input) {
    if (input.afterGrounding) input.afterGrounding();
    bool headCycleFree = headCycleFreeByRules();
    if (GroundIDB.empty() && !wellFounded) answerWithoutSearch(input);

    if (!detConsOnly && !wellFounded) refuseUnrepresentableCosts(input.violatedCost);
    completeHeuristicSequences();
    timer[TIMER_UNTIL_SEARCH].stop();

    // The ground program is complete: what its lists kept for growth goes,
    // before the search sets up beside them.
    GroundIDB.shrink_to_fit();
    GroundConstraints.shrink_to_fit();
    GroundWConstraints.shrink_to_fit();

    answerCallback = input.callback;
    unsigned flags = (OptionComputeGUS ? MODEL_GENERATOR::GUS : 0u) |
                     (headCycleFree ? MODEL_GENERATOR::HEAD_CYCLE_FREE : 0u) |
                     (noModelCheck ? 0u : MODEL_GENERATOR::MODEL_CHECK);
    MODEL_GENERATOR generator(GroundIDB, GroundConstraints, GroundWConstraints, Query.get(), &EDB, &I, modelLimit,
                              &input.bound, flags, input.callback ? answerAndCheckOutput : nullptr, input.checkCallback, input.aggregatesFound,
                              &input.violatedCost, !GroundWConstraints.empty() || !ViolatedWConstraints.empty(),
                              !WConstraints.empty(), OptionTraceComputationWC, OptionCostBound,
                              MaxWeakConstraintLevel, AGGREGATEATOM::aggregateFunctionsCount, HeuristicSequence,
                              HeuristicCombinationSequence);

    if (detConsOnly || wellFounded) {
        generator.detcons(wellFounded);
    } else {
        generator.run();
        // The search ended without proving a model optimal: the best one
        // found is optimal, as nothing cheaper was found.
        if (!generator.acceptEqualCost && generator.bestModel) {
            generator.acceptEqualCost = true;
            if (modelLimit == 1) {
                if (input.callback) handOverBestModel(generator);
            } else {
                generator.initialCost = input.violatedCost;
                generator.run();  // reports every answer set of the optimal cost
            }
        }
    }
    finalStatistics(input, &generator);
    SafeExit(0);
}
