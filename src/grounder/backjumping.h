#pragma once
// BACKJUMPING: what lets the join go back further than one literal when the
// literals in between cannot change the outcome. A literal that fails sends
// the join to the nearest literal that bound one of the variables of the
// failure (conflict-directed back-jumping); after a solution the join goes
// back to the nearest literal binding an output variable, so instances that
// differ only in variables that never reach the ground clause are not made
// twice. Aggregate literals are never targets: a jump passes over them to
// the next binder before them.
//
// Positions are new indices of the ordered body; -1 means none.
#include <cstdint>
#include <unordered_set>
#include <vector>

#include "grounder/grounding_types.h"

class OrderedBody;

class BACKJUMPING {
public:
    using VARIABLES = std::unordered_set<int>;

    // Sizes the structures for `body`; `headVars` (may be null) start the
    // output variables.
    BACKJUMPING(OrderedBody const& body, VARIABLES const* headVars);

    // Computes binders, closest binders and output literals for the
    // current order of `body`.
    void computeStructures(OrderedBody const& body, bool const* certain, bool const* complete, TYPECLAUSE kind);
    // Before a new order of the same body: everything but the output
    // variables is cleared; the head's variables are added again.
    void resetStructures(VARIABLES const* headVars);

    void addToConflictSet(OrderedBody const& body, int position);
    // Removes the variables that the literal at `position` binds.
    void deleteFromConflictSet(OrderedBody const& body, int position);
    // The greatest binder below `position` of a variable in the conflict set.
    int computeClosestBinderCS(int position) const;

    int closestBinderOfVars(int position) const { return closestBinderVars[position]; }
    int closestOutputBinder(int position) const { return closestBinderOV[position]; }
    int greatestOutputBinder() const { return greatestBinderOV; }
    int binderOf(unsigned variable) const { return binders[variable]; }
    bool isOutputVariable(int variable) const { return outputVars.count(variable) != 0; }

private:
    void computeBinders(OrderedBody const& body, int position, std::vector<char>& bound);
    void computeClosestBinderVars(OrderedBody const& body, int position);
    void computeOutputVars(OrderedBody const& body, int position, bool const* certain, bool const* complete,
                           TYPECLAUSE kind);
    void computeOutputLiterals();
    void computeClosestBinderOV();
    void computeGreatestBinderOV();

    std::int32_t nLiterals;               // body literals
    std::int32_t nVars;                   // greatest variable number of the body plus 1
    std::vector<std::int32_t> binders;    // per variable: the position binding it
    std::vector<std::int32_t> closestBinderVars;  // per position: greatest binder of its variables but itself
    std::vector<std::int32_t> closestBinderOV;    // per position: greatest output literal before it
    VARIABLES outputVars;                 // variables that reach the ground clause
    std::unordered_set<int> outputLiterals;  // binders of the output variables
    std::vector<char> conflictSet;        // per variable: involved in the failures seen
    std::int32_t greatestBinderOV = -1;   // greatest output literal
    std::vector<unsigned> scratch;        // variables of one literal
};
