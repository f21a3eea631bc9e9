/*
 * Maps each command-line option to its effect on the global settings through one ordered table of
 * rows, each giving the option's text, whether it matches exactly or as a prefix, and an effect
 * called with the whole argument and the text after the option. `FindOptionRow` finds the row for
 * one argument and leaves running the effect to the caller. Front-end options go through
 * `selectFrontend`, which also stores the variant for the diagnosis and planning front-ends.
 */
#include "driver/option_table.h"

#include <cstring>
#include <iostream>

#include "core/options.h"
#include "driver/driver_settings.h"
#include "driver/option_values.h"

namespace {

// Values of a row's `isPrefix` field, so the table reads as words.
constexpr bool exact = false;
constexpr bool prefix = true;
// Upper bound handed to `readNumberOption` by every numeric option that goes through it.
constexpr int numberLimit = 999999999;

// Front-end `frontend` with its variant: diagnosis variants live in FDiag,
// planning variants in FPlan.
void selectFrontend(FRONTEND frontend, int variant) {
    // Only the two diagnosis front-ends store their variant in `FDiag`, and only the two planning
    // front-ends store it in `FPlan`; every other front-end leaves both as they were.
    OptionFrontend = frontend;
    if (frontend == FRONTEND_ABDUCTIVE_DIAGNOSIS || frontend == FRONTEND_REITER_DIAGNOSIS) FDiag = variant;
    if (frontend == FRONTEND_PLANNING_C || frontend == FRONTEND_PLANNING_K) FPlan = variant;
}

// The secure-check options: only methods 1 and 2 exist; any value still
// selects secure planning.
void selectSecureCheck(char const* value, int& method, char const* ignoredMessage) {
    // A value accepted by `ReadWholeNumber` that is 1 or 2 is stored as 0 or 1: "-FPcheck=2" sets
    // `FPcheck` to 1. Any other value, or text that is not a whole number, prints the message and
    // leaves `method` unchanged.
    long long chosen = 0;
    if (ReadWholeNumber(value, &chosen) && (chosen == 1 || chosen == 2))
        method = static_cast<int>(chosen) - 1;
    else
        std::cerr << ignoredMessage << '\n';
    // Even after a rejected value, this switches to the K planning front-end with variant 1, the
    // same choice "-FPsec" makes.
    selectFrontend(FRONTEND_PLANNING_K, 1);
}

// The text each rejected secure-check value prints, one per option.
char const* const checkIgnored =
    "-FPcheck Ignored - Implemented checks are 1 and 2. Check defaults to FPcheck=1.";
char const* const soundCheckIgnored = "-FPsoundcheck Ignored - Implemented checks are 1 and 2.";
char const* const completeCheckIgnored = "-FPcompletecheck Ignored - Implemented checks are 1 and 2.";

// Clears every optimisation switch that has its own row below, sets the grounding reorder mode to
// 0 and leaves `noModelCheck` and `OptionModelCheckMode` as they are; options after "-O0" on the
// command line can turn single optimisations back on.
void disableOptimisations() {
    OptionMagicSets = OptionSubsumptionChecking = OptionBasicRewrite = OptionProjectionRewrite = false;
    OptionRewriteDeleteRules = OptionGroundingProp = OptionGroundingSemiNaive = false;
    OptionUseHeuristics = OptionPartialChecksForwards = false;
    OptionGroundingReorder = 0;
}

// Every effect receives the whole argument and the text after the option's
// own text (the value of a prefix row).
using A = char const*;

// Order matters: `FindOptionRow` returns the first row that matches, so the exact "-n=all" has to
// come before the prefix "-n=", which would otherwise read "all" as a number. Exact rows such as
// "-FPc" never catch "-FPcheck=1", because exact matching compares the whole argument. The
// heuristic rows pass the whole argument with a number equal to the length of their own option
// text, 12 for "--heuristic=". The last three rows have no effect and carry an `OptionEnd` value
// instead.
OptionRow const optionTable[] = {
    // Reasoning settings.
    {"-n=all", exact, [](A, A) { modelLimit = 0; }},
    {"-n=", prefix, [](A, A v) { modelLimit = ReadUnsignedValue(v); }},
    {"-N=", prefix, [](A a, A) { readNumberOption("-N=", a, &MaxInteger, 0, numberLimit); }},
    {"-costbound=", prefix, [](A, A v) { ParseCostBoundList(v, costBoundList); OptionCostBound = true; }},
    {"-det", exact, [](A, A) { detConsOnly = true; }},
    {"-wf", exact, [](A, A) { wellFounded = true; }},
    {"--well-founded", exact, [](A, A) { wellFounded = true; }},
    {"-instantiate", exact, [](A, A) { instantiateOnly = true; }},
    {"-filter=", prefix, [](A, A v) { ParseFilteredPredicates(v, PredFilter); }},
    {"-pfilter=", prefix, [](A, A v) { ParseFilteredPredicates(v, PredPFilter); }},
    {"-facts", exact, [](A, A) { OptionPrintFacts = true; }},
    {"-nofacts", exact, [](A, A) { OptionPrintFacts = false; }},
    {"-satlike", exact, [](A, A) { OptionPrintSATlike = true; }},
    {"-wctrace", exact, [](A, A) { OptionTraceComputationWC = true; }},
    {"-silent", exact, [](A, A) { OptionSilent = true; }},
    {"-v", exact, [](A, A) { OptionVerbosity = 1; }},
    {"--depgraph", exact, [](A, A) { depGraphOnly = true; }},
    // Search heuristics and statistics.
    {"--negpts", exact, [](A, A) { OptionUseOldPTs = true; }},
    {"--pospts", exact, [](A, A) { OptionUseOldPTs = false; }},
    {"--ptcache=", prefix, [](A, A v) { OptionPTCacheSize = ReadUnsignedValue(v); }},
    {"--complpt", exact, [](A, A) { OptionHeuristicsConsiderComplementaryPT = true; }},
    {"--nocomplpt", exact, [](A, A) { OptionHeuristicsConsiderComplementaryPT = false; }},
    {"--combinecomplpt=", prefix, [](A, A v) { OptionHeuristicsCombineComplementaryPT = ReadUnsignedValue(v); }},
    {"--canchoosecomplpt", exact, [](A, A) { OptionHeuristicsCanChooseComplementaryPT = true; }},
    {"--cannotchoosecomplpt", exact, [](A, A) { OptionHeuristicsCanChooseComplementaryPT = false; }},
    {"--GUS", exact, [](A, A) { OptionComputeGUS = true; }},
    {"--noGUS", exact, [](A, A) { OptionComputeGUS = false; }},
    {"--heuristic=", prefix, [](A a, A) { ParseHeuristicSpecification(a, 12, HeuristicSequence); }},
    {"--cheuristic=", prefix, [](A a, A) { ParseHeuristicSpecification(a, 13, HeuristicSequenceChecker); }},
    {"--combineheuristic=", prefix, [](A a, A) { ParseHeuristicSpecification(a, 19, HeuristicCombinationSequence); }},
    {"-stats", exact, [](A, A) { OptionStatsLevel = 1; }},
    {"-stats++", exact, [](A, A) { OptionStatsLevel = 2; }},
    {"-stats-grounding++", exact, [](A, A) { OptionStatsGrounding = true; }},
    {"--print-edb", exact, [](A, A) { printMask |= PRINT_FACTS; }},
    {"--print-idb", exact, [](A, A) { printMask |= PRINT_RULES; }},
    {"--print-gidb", exact, [](A, A) { printMask |= PRINT_GROUND_RULES; }},
    {"--print-constraints", exact, [](A, A) { printMask |= PRINT_CONSTRAINTS; }},
    {"--print-gconstraints", exact, [](A, A) { printMask |= PRINT_GROUND_CONSTRAINTS; }},
    {"--print-wconstraints", exact, [](A, A) { printMask |= PRINT_WEAK_CONSTRAINTS; }},
    {"--print-gwconstraints", exact, [](A, A) { printMask |= PRINT_GROUND_WEAK_CONSTRAINTS; }},
    {"--print-interpret", exact, [](A, A) { printMask |= PRINT_INTERPRETATION; }},
    // Optimisations.
    {"-O0", exact, [](A, A) { disableOptimisations(); }},
    {"-OMS", exact, [](A, A) { OptionMagicSets = true; }},
    {"-OMS-", exact, [](A, A) { OptionMagicSets = false; }},
    {"-OS", exact, [](A, A) { OptionSubsumptionChecking = true; }},
    {"-OS-", exact, [](A, A) { OptionSubsumptionChecking = false; }},
    {"-OR", exact, [](A, A) { OptionBasicRewrite = OptionProjectionRewrite = true; }},
    {"-OR-", exact, [](A, A) { OptionBasicRewrite = OptionProjectionRewrite = false; }},
    {"-ORb", exact, [](A, A) { OptionBasicRewrite = true; }},
    {"-ORb-", exact, [](A, A) { OptionBasicRewrite = false; }},
    {"-ORp", exact, [](A, A) { OptionProjectionRewrite = true; }},
    {"-ORp-", exact, [](A, A) { OptionProjectionRewrite = false; }},
    {"-ORdr", exact, [](A, A) { OptionRewriteDeleteRules = true; }},
    {"-ORdr-", exact, [](A, A) { OptionRewriteDeleteRules = false; }},
    {"-OGp", exact, [](A, A) { OptionGroundingProp = true; }},
    {"-OGp-", exact, [](A, A) { OptionGroundingProp = false; }},
    {"-OGo0", exact, [](A, A) { OptionGroundingReorder = 0; }},
    {"-OGo1", exact, [](A, A) { OptionGroundingReorder = 1; }},
    {"-OGo2", exact, [](A, A) { OptionGroundingReorder = 2; }},
    {"-OGs", exact, [](A, A) { OptionGroundingSemiNaive = true; }},
    {"-OGs-", exact, [](A, A) { OptionGroundingSemiNaive = false; }},
    {"-OH", exact, [](A, A) { OptionUseHeuristics = true; }},
    {"-OH-", exact, [](A, A) { OptionUseHeuristics = false; }},
    {"-OM-", exact, [](A, A) { noModelCheck = true; }},
    {"-OMm=", prefix, [](A, A v) { OptionModelCheckMode = ReadUnsignedValue(v); }},
    {"-OPf-", exact, [](A, A) { OptionPartialChecksForwards = false; }},
    {"-OPf", exact, [](A, A) { OptionPartialChecksForwards = true; }},
    // Reasoning modes and front-ends, then the rest.
    {"-brave", exact, [](A, A) { OptionFrontend = FRONTEND_BRAVE; }},
    {"-FB", exact, [](A, A) { OptionFrontend = FRONTEND_BRAVE; }},
    {"-cautious", exact, [](A, A) { OptionFrontend = FRONTEND_CAUTIOUS; }},
    {"-FC", exact, [](A, A) { OptionFrontend = FRONTEND_CAUTIOUS; }},
    {"-FD", exact, [](A, A) { selectFrontend(FRONTEND_ABDUCTIVE_DIAGNOSIS, 0); }},
    {"-FDmincost", exact, [](A, A) { selectFrontend(FRONTEND_ABDUCTIVE_DIAGNOSIS, 3); }},
    {"-FDmin", exact, [](A, A) { selectFrontend(FRONTEND_ABDUCTIVE_DIAGNOSIS, 1); }},
    {"-FDsingle", exact, [](A, A) { selectFrontend(FRONTEND_ABDUCTIVE_DIAGNOSIS, 2); }},
    {"-FR", exact, [](A, A) { selectFrontend(FRONTEND_REITER_DIAGNOSIS, 0); }},
    {"-FRmin", exact, [](A, A) { selectFrontend(FRONTEND_REITER_DIAGNOSIS, 1); }},
    {"-FRsingle", exact, [](A, A) { selectFrontend(FRONTEND_REITER_DIAGNOSIS, 2); }},
    {"-FPc", exact, [](A, A) { selectFrontend(FRONTEND_PLANNING_C, 0); }},
    {"-FP", exact, [](A, A) { selectFrontend(FRONTEND_PLANNING_K, 4); }},
    {"-FPopt", exact, [](A, A) { selectFrontend(FRONTEND_PLANNING_K, 2); }},
    {"-FPsec", exact, [](A, A) { selectFrontend(FRONTEND_PLANNING_K, 1); }},
    {"-FPcheck=", prefix, [](A, A v) { selectSecureCheck(v, FPcheck, checkIgnored); }},
    {"-FPsoundcheck=", prefix, [](A, A v) { selectSecureCheck(v, FPsoundcheck, soundCheckIgnored); }},
    {"-FPcompletecheck=", prefix, [](A, A v) { selectSecureCheck(v, FPcompletecheck, completeCheckIgnored); }},
    {"-planlength=", prefix, [](A a, A) { readNumberOption("-planlength=", a, &maxPlanLength, 0, numberLimit); }},
    {"-planminactions=", prefix, [](A a, A) { readNumberOption("-planminactions=", a, &minActions, 0, numberLimit); }},
    {"-planmaxactions=", prefix, [](A a, A) { readNumberOption("-planmaxactions=", a, &maxActions, 0, numberLimit); }},
    {"-plancache=", prefix, [](A a, A) { readNumberOption("-plancache=", a, &planCacheSize, 0, numberLimit); }},
    {"-FS", exact, [](A, A) { OptionFrontend = FRONTEND_SQL; }},
    {"-wait", exact, [](A, A) { OptionWait = true; }},
    {"--", exact, [](A, A) { readStdin = true; }},
    {"-license", exact, nullptr, OptionEnd::License},
    {"-h", exact, nullptr, OptionEnd::Usage},
    {"-help", exact, nullptr, OptionEnd::Usage},
};

}  // namespace

// Scans the table in order and returns the first matching row, or null when none matches, as for
// "-x" or "-n" without "=".
OptionRow const* FindOptionRow(char const* argument) {
    for (OptionRow const& row : optionTable) {
        // A prefix row compares only as many bytes as its own text holds, so "-n=5" matches "-n="
        // and its value is the text after it; an exact row must equal the whole argument, so
        // "-stats++" never matches "-stats".
        bool matches = row.isPrefix ? std::strncmp(argument, row.text, std::strlen(row.text)) == 0
                                    : std::strcmp(argument, row.text) == 0;
        if (matches) return &row;
    }
    return nullptr;
}
