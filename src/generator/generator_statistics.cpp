// The generator's statistics and timer reports ("-stats", "-stats++").
#include <iomanip>
#include <iostream>

#include "checker/model_checker.h"
#include "core/options.h"
#include "generator/model_generator.h"

namespace {

// Sums and differences of timers, formed on seconds and microseconds
// separately and brought back into range.
TIMER combine(TIMER a, TIMER const& b, int sign) {
    a.sec = static_cast<std::int32_t>(static_cast<std::int64_t>(a.sec) + sign * static_cast<std::int64_t>(b.sec));
    a.usec = static_cast<std::int32_t>(static_cast<std::int64_t>(a.usec) + sign * static_cast<std::int64_t>(b.usec));
    while (a.usec < 0) {
        a.usec += 1000000;
        --a.sec;
    }
    while (a.usec > 999999) {
        a.usec -= 1000000;
        ++a.sec;
    }
    return a;
}
TIMER operator+(TIMER const& a, TIMER const& b) { return combine(a, b, 1); }
TIMER operator-(TIMER const& a, TIMER const& b) { return combine(a, b, -1); }

}  // namespace

void MODEL_GENERATOR::printStatistics(std::ostream& out) const {
    bool detailed = OptionStatsLevel > 1;
    out << "Maximum recursion level   : ";
    if (wellFoundedInconsistent) {
        out << "n/a (inconsistency in well-founded computation)\n";
    } else if (maxLevel == 0) {
        out << "n/a (initial partial model check failed)\n";
    } else {
        out << maxLevel - 1 << '\n';
        if (detailed) {
            unsigned consistent = 0;
            for (unsigned i = 1; i + 1 <= maxLevel; ++i) {
                unsigned reached = i < levelReached.size() ? levelReached[i] : 0;
                out << "         Reached level " << std::setw(3) << i << ": " << reached << " times\n";
                consistent += reached;
            }
            out << "=> Consistent choices     : " << consistent << '\n';
            out << "Inconsistent choices      : " << inconsistentChoices << '\n';
        }
    }
    out << "Choice Points             : " << choicePoints << '\n';
    if (detailed) {
        out << "Lookaheads performed      : " << lookaheads << '\n'
            << " Inconsistent lookaheads  : " << inconsistentLookaheads << '\n'
            << " Pruning lookaheads       : " << pruningLookaheads << '\n'
            << "Choice Points (internal)  : " << internalChoicePoints << '\n'
            << "Partial checks forwards   : " << forwardChecks << '\n'
            << "         forwards (failed): " << forwardChecksFailed << '\n'
            << "Partial checks backtracking: " << backtrackingChecks << '\n'
            << "      backtracking (quick): " << quickBacktrackingChecks << '\n'
            << "Answer set candidates     : " << candidates << '\n'
            << "Total model checks        : " << totalChecks << '\n'
            << "Answer sets computed      : " << answerSetsComputed << '\n'
            << '\n';
    }
    out << "Answer sets printed       : " << answerSetsPrinted << '\n';
}

void MODEL_GENERATOR::printTimers(std::ostream& out) const {
    bool detailed = OptionStatsLevel > 1;
    out << "Model Generator time      : " << generatorTimer - totalCheckTimer - partialCheckTimer - callbackTimer
        << '\n';
    if (detailed) {
        out << " DS Initialisation        : " << initTimer << '\n'
            << " Depgraph                 : " << depgraphTimer << '\n'
            << " Well-founded computation : " << wellFoundedTimer << '\n'
            << " PT computation           : " << ptTimer << '\n'
            << " Frontend callbacks       : " << callbackTimer << '\n';
    }
    out << "Model Checker time        : " << partialCheckTimer + totalCheckTimer << '\n';
    if (flags & MODEL_CHECK) {
        out << " Total Model Check time   : " << totalCheckTimer << '\n'
            << " Partial Model Check time : " << partialCheckTimer << '\n';
        if (detailed) {
            out << "  Quick Partial Check time: " << quickCheckTimer << '\n';
            ModelCheckerStats();
        }
    }
}
