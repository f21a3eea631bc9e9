#pragma once
// The model checker: decides for the model generator whether the atoms that
// an interpretation makes true (or must-be-true) contain an unfounded set.
//
// Every check first removes from the true atoms those with external support
// (a rule whose body holds without them and whose other head atoms are not
// true), repeating until nothing more goes; only where atoms remain in a
// part of the program with a head cycle does it build a check program and
// search it with the SAT solver. "-OMm=" (`OptionModelCheckMode`) chooses
// how the program is cut into parts:
//   0  the whole program; no search when the program is head-cycle-free;
//   1  component by component of the generator's dependency graph (a true
//      atom that no rule names, and so no component holds, fails too);
//   5  the components of the program reduced to the remaining atoms;
//   9  the whole program, every true atom searched, without the removal.
// The driver refuses any other mode as a user error before the run starts;
// here it would be the internal error "model check".
#include <vector>

#include "checker/ground_access.h"
#include "core/dependency_graph.h"

// The stability test. `I` is a total candidate or, in the generator's
// forward partial checks, a partial interpretation; it is only read. `rules`
// are all ground rules of the generator, `graph` their dependency graph
// (always present; the checker may fill in its cached properties),
// `headCycleFree` the generator's head-cycle-free flag, `chosenAtoms` the
// atoms the generator's choices and propagation made true: the search looks
// only for unfounded sets holding one of them or a must-be-true atom.
// Returns true when no unfounded set was found. `*unfoundedSetFound` is set
// false on entry; when the check of a head-cycle part finds an unfounded
// set, it is written into `*unfoundedSet` (every byte: 1 for a member) and
// the flag becomes true. A failure found by the removal alone (a part
// without a head cycle that keeps atoms) answers false and reports no set.
// Whether `mode` is one of the modes above.
bool IsModelCheckMode(unsigned mode);

bool IsStable(GINTERPRET const& I, std::vector<GROUND_RULE> const& rules, bool headCycleFree,
              DEPGRAPH<GATOM>* graph, GATOMSET const& chosenAtoms, GATOMSET* unfoundedSet,
              bool* unfoundedSetFound);

// Whether X is still unfounded with respect to I: every rule with a head
// atom in X has a true head atom outside X, a positive body atom in X or
// false, or a negative body atom that is true. When `relevant` is given,
// the rules with a head atom in X that were found blocked are appended to
// it in rule order: after a true answer exactly the rules touching X.
bool IsUnfoundedSet(GATOMSET const& X, GINTERPRET const& I, std::vector<GROUND_RULE> const& rules,
                    std::vector<GROUND_RULE const*>* relevant);

// The same test over the rules of `relevant` only (the list the first form
// filled).
bool IsUnfoundedSet(GATOMSET const& X, GINTERPRET const& I, std::vector<GROUND_RULE const*> const& relevant);

// Prints the three statistics lines of the checker on the standard error
// stream.
void ModelCheckerStats();
