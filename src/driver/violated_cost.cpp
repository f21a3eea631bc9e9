/*
 * Adds the weights of weak constraints known to be violated into a cost, one constraint at a time.
 * After each addition it checks that the level's sum still fits below the all-bits-set value and
 * that the cost has not passed the bound.
 */
#include "driver/violated_cost.h"

#include <cstdint>
#include <iostream>
#include <map>

#include "driver/safe_exit.h"

std::size_t AddViolatedWeights(COST& cost, COST const& bound,
                               std::vector<TWEAKCONSTRAINT<TLITERAL<GATOM>>> const& weak,
                               bool (*counts)(TWEAKCONSTRAINT<TLITERAL<GATOM>> const&)) {
    constexpr std::uint64_t NoBound = 0xFFFFFFFFu;  // a level value with all bits set
    unsigned levels = cost.count();
    std::map<unsigned, std::uint64_t> sums;  // only the levels that occur

    std::size_t added = 0;
    for (TWEAKCONSTRAINT<TLITERAL<GATOM>> const& w : weak) {
        if (counts && !counts(w)) continue;
        int level = w.level.isInteger() ? w.level.intValue() : 0;
        int weight = w.weight.isInteger() ? w.weight.intValue() : 0;
        if (level < 1 || static_cast<unsigned>(level) > levels || weight < 0) continue;
        ++added;
        // A level's running sum starts from the value cost already holds there, read as unsigned:
        // with 5 on level 1 and weights 3 and 4, the sums are 8, then 12, each written back before
        // the bound comparison.
        std::uint64_t& sum = sums.try_emplace(level - 1, static_cast<std::uint32_t>(cost[level - 1])).first->second;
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
    return added;
}
