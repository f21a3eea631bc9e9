/*
 * Holds the storage of every option and the one place its defaults are written. The variables are
 * defined here without initial values, and ResetOptions assigns each of them. A constant object in
 * an unnamed namespace calls ResetOptions while this file's globals are initialised, and a later
 * call restores the same defaults.
 */
#include "core/options.h"

// Defined without initial values: ResetOptions holds every default.
char const* WhoAmI;

int OptionFrontend;
int FDiag;
int FPlan;
int MaxInteger;

bool OptionBasicRewrite;
bool OptionRewriteDeleteRules;
bool OptionProjectionRewrite;
bool OptionSubsumptionChecking;
bool OptionMagicSets;
bool OptionGroundingProp;
int OptionGroundingReorder;
bool OptionGroundingSemiNaive;
bool OptionUseHeuristics;
bool OptionPartialChecksForwards;
bool OptionComputeGUS;
unsigned OptionModelCheckMode;
bool OptionUseOldPTs;
unsigned OptionPTCacheSize;
bool OptionHeuristicsConsiderComplementaryPT;
bool OptionHeuristicsCanChooseComplementaryPT;
unsigned OptionHeuristicsCombineComplementaryPT;
std::vector<unsigned> HeuristicSequence;
std::vector<unsigned> HeuristicSequenceChecker;
std::vector<unsigned> HeuristicCombinationSequence;
bool OptionPrintFacts;
bool OptionPrintSATlike;
bool OptionTraceComputationWC;
bool OptionCostBound;
bool OptionSilent;
int OptionVerbosity;
int OptionStatsLevel;
bool OptionStatsGrounding;
bool OptionWait;
// The sets keep the pointers, not copies of the text, so each name must stay alive while it is in
// the set. Two buffers holding the same text count as one name, because string_less compares
// bytes.
std::set<char const*, string_less> PredFilter;
std::set<char const*, string_less> PredPFilter;

int maxPlanLength;
unsigned minActions;
unsigned maxActions;
unsigned planCacheSize;
int FPcheck;
int FPsoundcheck;
int FPcompletecheck;

void ResetOptions() {
    WhoAmI = nullptr;

    OptionFrontend = 0;
    FDiag = 0;
    FPlan = 0;
    MaxInteger = -1;

    OptionBasicRewrite = true;
    OptionRewriteDeleteRules = true;
    OptionProjectionRewrite = true;
    OptionSubsumptionChecking = false;
    OptionMagicSets = false;
    OptionGroundingProp = true;
    OptionGroundingReorder = 2;
    OptionGroundingSemiNaive = true;
    OptionUseHeuristics = true;
    OptionPartialChecksForwards = true;
    OptionComputeGUS = true;
    OptionModelCheckMode = 0;
    OptionUseOldPTs = true;
    OptionPTCacheSize = 5;
    OptionHeuristicsConsiderComplementaryPT = true;
    OptionHeuristicsCanChooseComplementaryPT = true;
    OptionHeuristicsCombineComplementaryPT = 0;
    HeuristicSequence.clear();
    HeuristicSequenceChecker.clear();
    HeuristicCombinationSequence.clear();
    OptionPrintFacts = true;
    OptionPrintSATlike = false;
    OptionTraceComputationWC = false;
    OptionCostBound = false;
    OptionSilent = false;
    OptionVerbosity = 0;
    OptionStatsLevel = 0;
    OptionStatsGrounding = false;
    OptionWait = false;
    PredFilter.clear();
    PredPFilter.clear();

    maxPlanLength = -1;
    minActions = 0;
    maxActions = 0;
    planCacheSize = 10000;
    FPcheck = 0;
    // FPcheck 0 selects the first secure-check method. For the sound and complete checks, -1 means
    // no method is chosen.
    FPsoundcheck = -1;
    FPcompletecheck = -1;
}

namespace {

// The programs read the options before anything sets them.
struct DEFAULTS {
    // The containers above are defined earlier in this file, so they are already constructed when
    // this constructor clears them. Moving this object above them would call clear on objects not
    // yet constructed.
    DEFAULTS() { ResetOptions(); }
} const defaults;

}  // namespace
