#pragma once
// The global program containers of the run. They live for the whole run and
// own what is appended to them; each stage writes only its own containers.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/atom_set.h"
#include "core/literal.h"
#include "core/rule.h"
#include "core/timer.h"

extern VATOMSET& EDB;                                                // the facts (object 0's fact table)
extern std::vector<TRULE<ATOM, TLITERAL<ATOM>>> IDB;                 // the rules (object 0's rule table)
extern std::vector<TCONSTRAINT<TLITERAL<ATOM>>> Constraints;         // integrity constraints
extern std::vector<TWEAKCONSTRAINT<TLITERAL<ATOM>>> WConstraints;    // weak constraints
extern std::unique_ptr<TCONJUNCTION<TLITERAL<ATOM>>> Query;          // the query body; null without a query

extern std::vector<TRULE<GATOM, TLITERAL<GATOM>>>& GroundIDB;                 // ground rules
extern std::vector<TCONSTRAINT<TLITERAL<GATOM>>>& GroundConstraints;          // ground constraints
extern std::vector<TWEAKCONSTRAINT<TLITERAL<GATOM>>> GroundWConstraints;      // undecided after grounding
extern std::vector<TWEAKCONSTRAINT<TLITERAL<GATOM>>> ViolatedWConstraints;    // bodies grounding found true
extern INTERPRET& I; // after grounding: atoms derived true, and atoms left undefined

// The role of one ground instance of `constraint`, where `binding` holds the
// values of its variables by variable number (null for a constraint without
// variables). A front-end whose roles depend on the instance sets it before
// grounding; while it is null every instance takes its constraint's role.
using GROUND_CONSTRAINT_ROLE = std::uint8_t (*)(TCONSTRAINT<TLITERAL<ATOM>> const& constraint, TERM const* binding);
extern GROUND_CONSTRAINT_ROLE GroundConstraintRole;
// The role of the instance of `constraint` under `binding`, as above.
std::uint8_t groundRoleOf(TCONSTRAINT<TLITERAL<ATOM>> const& constraint, TERM const* binding);

extern unsigned MaxWeakConstraintLevel;  // highest weak-constraint level met
extern bool ObjectsExist;                // more than one object: atoms print without the object argument

// The slots of `timer`, one per phase. The grounder drives postprocessing,
// constraints and clause grounding; the driver drives the others.
enum TIMER_SLOT : unsigned {
    TIMER_PARSING = 0,
    TIMER_BASIC_REWRITING = 1,
    TIMER_PROJECTION_REWRITING = 2,
    TIMER_SUBSUMPTION_CHECKING = 3,
    TIMER_INSTANTIATION = 4,
    TIMER_DEPGRAPH = 5,              // building the dependency graph for grounding
    TIMER_POSTPROCESSING = 6,        // simplifying the ground rules after grounding
    TIMER_CONSTRAINTS = 7,           // grounding the constraints
    TIMER_CLAUSE_GROUNDING = 8,      // one clause at a time, for the grounding statistics
    TIMER_UNTIL_SEARCH = 9,          // everything up to the start of the model search
    TIMER_SLOTS = 10,
};

// Phase timers, indexed by TIMER_SLOT.
extern TIMER timer[TIMER_SLOTS];
// Every phase timer back to zero and stopped, as at the start of a run;
// for whatever runs phases more than once in one process.
void ResetPhaseTimers();
// Every container above empty, the counters and flags at their initial
// values and the phase timers reset, as at the start of a run.
void ResetProgram();
