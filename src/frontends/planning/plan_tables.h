#pragma once
// The tables of the planning front-end. The parser fills the declarations,
// statements and goal; the translation reads them after parsing; the plan
// search reads them, and the ground-atom marks, after grounding. All live
// for the whole run.
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

#include "core/ground_interpretation.h"
#include "core/predicate_names.h"
#include "core/rule.h"
#include "frontends/planning/plan_records.h"

extern PREDICATE_NAMES fluents;            // declared fluents; arity = parameters + 1 (time)
extern PREDICATE_NAMES actions;            // declared actions, the same way
extern std::vector<KRULE> declarations;    // action and fluent declarations, in input order
extern std::vector<KRULE> krules;          // statements of the initially and always sections, in input order
extern std::optional<KLITERALS> Goal;      // literals of the goal query; none before one is read
extern int maxPlanLengthParsed;            // length written with the goal; -1 when none
extern unsigned maxActionArity;            // most parameters of a declared action
extern bool costsUsed;                     // some action declaration has costs
extern bool costLevelsUsed;                // some costs part names a level
extern int declType;                       // parser state: 0 in an actions section, 1 in a fluents section
extern bool init;                          // parser state: statements belong to the initial state
extern bool timeAllowed;                   // parser state: "time" may stand as a term
extern bool execCyclic;                    // executability conditions of actions depend on each other cyclically

// The roles of the constraints written from statements. A development that
// violates a constraint on a transition (a statement with an after-part) or
// on a state after the initial one fails; one on the initial state only
// rules out initial states. A constraint on states holds at every time
// point: each ground instance takes its role by its time. The other
// constraints (of the background, the goal, the concurrency limits) are told
// by their literals.
enum PLAN_CONSTRAINT_ROLE : std::uint8_t {
    TOLD_BY_LITERALS = 0,
    TRANSITION_CONSTRAINT = 1,
    STATE_CONSTRAINT = 2,  // before grounding only
    INITIAL_STATE_CONSTRAINT = 3,
    LATER_STATE_CONSTRAINT = 4,
};

using PLAN_GRULE = TRULE<GATOM, TLITERAL<GATOM>>;
extern std::vector<std::vector<PLAN_GRULE>> causationRules;          // per time point from 1: rules causing fluents
extern std::vector<std::vector<std::vector<unsigned>>> mutexLists;   // per time point and rule: later rules it excludes

// Results of the security checks of one method: plan -> secure, and the
// plans newest first.
struct PLAN_CACHE {
    std::map<GATOMSET, bool> results;
    std::deque<GATOMSET> order;
};
extern PLAN_CACHE collectedPlans[2];            // one cache per check method
extern std::set<GATOMSET> collectedPrintedPlans;  // plans printed so far in secure planning
extern std::unique_ptr<GATOMSET> actionGatoms;    // ground atoms of actions (not true-negated)
extern std::unique_ptr<GATOMSET> fluentGatoms;    // ground atoms of fluents, either sign
extern std::unique_ptr<GATOMSET> costGatoms;      // ground cost atoms (only with costs)
extern unsigned planCacheHit;                     // security checks answered from a cache
extern unsigned planCheckCounter;                 // security checks asked for

// Every table above empty and every value at its start, as before the
// first ".plan" file.
void ResetPlanTables();

// Whether `name` is a declared fluent (resp. action); the name alone counts.
bool isFluentName(std::string_view name);
bool isActionName(std::string_view name);
