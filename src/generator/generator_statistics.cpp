// The generator's statistics and timer reports ("-stats", "-stats++").
#include <iomanip>
#include <iostream>

#include "checker/model_checker.h"
#include "core/options.h"
#include "generator/model_generator.h"

// The level reported is maxLevel minus one; maxLevel 0 means the search never passed the initial
// partial model check.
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
            // For maxLevel 4, levels 1 to 3 are printed. A level beyond levelReached counts 0, and
            // the sum is the number of consistent choices.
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

void printGeneratorTimes(std::ostream& out, GENERATOR_TIMES const& t, bool modelCheck) {
    bool detailed = OptionStatsLevel > 1;
    // Time spent in checks and frontend callbacks is subtracted, so this line shows the
    // generator's own work.
    out << "Model Generator time      : " << t.generator - t.totalCheck - t.partialCheck - t.callback << '\n';
    if (detailed) {
        out << " DS Initialisation        : " << t.init << '\n'
            << " Depgraph                 : " << t.depgraph << '\n'
            << " Well-founded computation : " << t.wellFounded << '\n'
            << " PT computation           : " << t.pt << '\n'
            << " Frontend callbacks       : " << t.callback << '\n';
    }
    // The checker line is printed even without model checking; the breakdown below only with it.
    out << "Model Checker time        : " << t.partialCheck + t.totalCheck << '\n';
    if (modelCheck) {
        out << " Total Model Check time   : " << t.totalCheck << '\n'
            << " Partial Model Check time : " << t.partialCheck << '\n';
        if (detailed) {
            out << "  Quick Partial Check time: " << t.quickCheck << '\n';
            // `out` is flushed before ModelCheckerStats runs, so text buffered in it is written
            // first.
            out.flush();
            ModelCheckerStats();
        }
    }
}

void MODEL_GENERATOR::printTimers(std::ostream& out) const {
    // The braces fill GENERATOR_TIMES field by field, so this timer order must match its field
    // order.
    printGeneratorTimes(out,
                        {generatorTimer, initTimer, depgraphTimer, wellFoundedTimer, ptTimer, callbackTimer,
                         totalCheckTimer, partialCheckTimer, quickCheckTimer},
                        (flags & MODEL_CHECK) != 0);
}
