/*
 * Defines the shared state of the planning front-end: the tables the parser fills, the results of
 * the mux-stratification test, the plan caches and the ground-atom sets used for printing.
 * ResetPlanTables returns all of it to the initial values given here, so that a new run starts
 * from the same state.
 */
#include "frontends/planning/plan_tables.h"

PREDICATE_NAMES fluents;
PREDICATE_NAMES actions;
std::vector<KRULE> declarations;
std::vector<KRULE> krules;
std::optional<KLITERALS> Goal;
// -1 means that no plan length was parsed with the goal.
int maxPlanLengthParsed = -1;
unsigned maxActionArity = 0;
bool costsUsed = false;
bool costLevelsUsed = false;
int declType = 0;
bool init = false;
bool timeAllowed = false;
bool execCyclic = false;
std::vector<std::vector<PLAN_GRULE>> causationRules;
std::vector<std::vector<std::vector<unsigned>>> mutexLists;
PLAN_CACHE collectedPlans[2];
std::set<GATOMSET> collectedPrintedPlans;
std::unique_ptr<GATOMSET> actionGatoms;
std::unique_ptr<GATOMSET> fluentGatoms;
std::unique_ptr<GATOMSET> costGatoms;
unsigned planCacheHit = 0;
unsigned planCheckCounter = 0;

void ResetPlanTables() {
    fluents = PREDICATE_NAMES();
    actions = PREDICATE_NAMES();
    declarations.clear();
    krules.clear();
    Goal.reset();
    maxPlanLengthParsed = -1;
    maxActionArity = 0;
    costsUsed = costLevelsUsed = false;
    declType = 0;
    init = timeAllowed = execCyclic = false;
    causationRules.clear();
    mutexLists.clear();
    for (PLAN_CACHE& cache : collectedPlans) cache = PLAN_CACHE();
    collectedPrintedPlans.clear();
    actionGatoms.reset();
    fluentGatoms.reset();
    costGatoms.reset();
    planCacheHit = planCheckCounter = 0;
}

// The lookup goes by name alone, whatever the arity was. Both tables stay empty until declarations
// have been processed.
bool isFluentName(std::string_view name) { return fluents.map.find(name) != fluents.map.end(); }
bool isActionName(std::string_view name) { return actions.map.find(name) != actions.map.end(); }
