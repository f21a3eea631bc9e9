#pragma once
// The option variables every subsystem reads. The command line (driver) sets
// them once before anything else runs; before that they hold the defaults,
// which ResetOptions restores.
#include <cstring>
#include <set>
#include <vector>

// Orders C strings by their bytes, so name sets keep each name once.
struct string_less {
    bool operator()(char const* a, char const* b) const { return std::strcmp(a, b) < 0; }
};

extern char const* WhoAmI;    // the invocation name, argv[0]

// The values of `OptionFrontend`: a reasoning mode over the core language
// (the first three) or a front-end with a language of its own.
enum FRONTEND : int {
    FRONTEND_PLAIN = 0,                // answer sets of the program
    FRONTEND_BRAVE = 1,                // brave reasoning about the query
    FRONTEND_CAUTIOUS = 2,             // cautious reasoning about the query
    FRONTEND_ABDUCTIVE_DIAGNOSIS = 3,  // "-FD..."
    FRONTEND_REITER_DIAGNOSIS = 4,     // "-FR..."
    FRONTEND_SQL = 5,                  // "-FS"
    FRONTEND_PLANNING_C = 6,           // "-FPc": planning with action language C
    FRONTEND_PLANNING_K = 7,           // "-FP...": planning with action language K
};

extern int OptionFrontend;      // a FRONTEND value
extern int FDiag;               // diagnosis variant: 0 plain, 1 subset minimal, 2 single error, 3 penalised
extern int FPlan;               // planning variant: 0 with "C", 1 secure, 2 optimistic, 4 plain with "K"
extern int MaxInteger;          // the integer bound of "-N=" or "#maxint"; -1 while unset

extern bool OptionBasicRewrite;
extern bool OptionRewriteDeleteRules;
extern bool OptionProjectionRewrite;
extern bool OptionSubsumptionChecking;
extern bool OptionMagicSets;
extern bool OptionGroundingProp;
extern int OptionGroundingReorder;  // body reordering level 0, 1 or 2
extern bool OptionGroundingSemiNaive;
extern bool OptionUseHeuristics;
extern bool OptionPartialChecksForwards;
extern bool OptionComputeGUS;
extern unsigned OptionModelCheckMode;
extern bool OptionUseOldPTs;
extern unsigned OptionPTCacheSize;
extern bool OptionHeuristicsConsiderComplementaryPT;
extern bool OptionHeuristicsCanChooseComplementaryPT;
extern unsigned OptionHeuristicsCombineComplementaryPT;
extern std::vector<unsigned> HeuristicSequence;            // comparison indices of the search heuristic
extern std::vector<unsigned> HeuristicSequenceChecker;     // the same for the model checker's generators
extern std::vector<unsigned> HeuristicCombinationSequence; // combination indices
extern bool OptionPrintFacts;
extern bool OptionPrintSATlike;          // ground atoms print as their numbers
extern bool OptionTraceComputationWC;    // print every model found while optimising
extern bool OptionCostBound;             // "-costbound=" was given
extern bool OptionSilent;
extern int OptionVerbosity;
extern int OptionStatsLevel;             // 1 "-stats", 2 "-stats++"
extern bool OptionStatsGrounding;
extern bool OptionWait;
extern std::set<char const*, string_less> PredFilter;   // "-filter=" names
extern std::set<char const*, string_less> PredPFilter;  // "-pfilter=" names

// Planning settings.
extern int maxPlanLength;
extern unsigned minActions;
extern unsigned maxActions;
extern unsigned planCacheSize;
extern int FPcheck;          // secure-check method minus one
extern int FPsoundcheck;     // sound secure-check method minus one; -1 none
extern int FPcompletecheck;  // complete secure-check method minus one; -1 none

// Every option variable back to its default, as at the start of a run.
void ResetOptions();
