#pragma once
// The global program containers of the run. They live for the whole run and
// own what is appended to them; each stage writes only its own containers.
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

extern unsigned MaxWeakConstraintLevel;  // highest weak-constraint level met
extern bool ObjectsExist;                // more than one object: atoms print without the object argument

// Phase timers: 0 parsing, 1 basic rewriting, 2 projection rewriting,
// 3 subsumption checking, 4 instantiation, 5 dependency graph,
// 6 postprocessing, 7 constraints, 8 per-rule grounding time,
// 9 everything up to the start of the model search.
extern TIMER timer[10];
// Every phase timer back to zero and stopped, as at the start of a run;
// for whatever runs phases more than once in one process.
void ResetPhaseTimers();
