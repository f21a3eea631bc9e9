#pragma once
// The parts of the stability check behind `IsStable` (model_checker.h): the
// whole-program check, the component check and the reduced-program
// decomposition. Each builds its candidate sets from the true atoms, reduces
// them with `R` and hands what is left in a head-cycle part to the inner
// check, which reports an unfounded set it finds through `report`.
#include "checker/check_program.h"
#include "core/dependency_graph.h"

// The whole program at once. With `reduceFirst` the true atoms are reduced
// first: none left passes; atoms left in a head-cycle-free graph fail
// without an inner check (the graph is only read then, and must be given).
// Without it every true atom goes to the inner check. `method` as in
// ExecuteInnerMCAlgorithm (MCM_NONE when the program is head-cycle-free).
bool IsUnfoundedFree_Monolithic(DEPGRAPH<GATOM> const* graph, std::vector<GROUND_RULE> const& rules,
                                GINTERPRET const& I, GATOMSET const& chosen, bool reduceFirst, unsigned method,
                                UNFOUNDED_SET_REPORT report);

// Component `c` of `graph`: its true atoms reduced over its rules; none left
// passes; atoms left go to the inner check when the component is cyclic and
// disjunctive, and fail otherwise. `X` is scratch: all zero before and after.
bool IsComponentStable(DEPGRAPH<GATOM> const& graph, GINTERPRET const& I, GATOMSET const& chosen, unsigned c,
                       MCM_MODE method, UNFOUNDED_SET_REPORT report, GATOMSET& X);

// Mode 5: the true atoms reduced over all rules; the program reduced to
// them (direct form); the components of its own graph checked one by one,
// every atom of a component a candidate; and every reduced atom must occur
// in the reduced program.
bool IsReducedProgramStable(std::vector<GROUND_RULE> const& rules, GINTERPRET const& I, GATOMSET const& chosen,
                            UNFOUNDED_SET_REPORT report);
