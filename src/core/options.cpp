#include "core/options.h"

char const* WhoAmI = nullptr;

int OptionFrontend = 0;
int FDiag = 0;
int FPlan = 0;
int MaxInteger = -1;

bool OptionBasicRewrite = true;
bool OptionRewriteDeleteRules = true;
bool OptionProjectionRewrite = true;
bool OptionSubsumptionChecking = false;
bool OptionMagicSets = false;
bool OptionGroundingProp = true;
int OptionGroundingReorder = 2;
bool OptionGroundingSemiNaive = true;
bool OptionUseHeuristics = true;
bool OptionPartialChecksForwards = true;
bool OptionComputeGUS = true;
unsigned OptionModelCheckMode = 0;
bool OptionUseOldPTs = true;
unsigned OptionPTCacheSize = 5;
bool OptionHeuristicsConsiderComplementaryPT = true;
bool OptionHeuristicsCanChooseComplementaryPT = true;
unsigned OptionHeuristicsCombineComplementaryPT = 0;
std::vector<unsigned> HeuristicSequence;
std::vector<unsigned> HeuristicSequenceChecker;
std::vector<unsigned> HeuristicCombinationSequence;
bool OptionPrintFacts = true;
bool OptionPrintSATlike = false;
bool OptionTraceComputationWC = false;
bool OptionCostBound = false;
bool OptionSilent = false;
int OptionVerbosity = 0;
int OptionStatsLevel = 0;
bool OptionStatsGrounding = false;
bool OptionWait = false;
std::set<char const*, string_less> PredFilter;
std::set<char const*, string_less> PredPFilter;

int maxPlanLength = -1;
unsigned minActions = 0;
unsigned maxActions = 0;
unsigned planCacheSize = 10000;
int FPcheck = 0;
int FPsoundcheck = -1;
int FPcompletecheck = -1;
