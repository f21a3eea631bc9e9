#pragma once
// OrderedBody: the view of one clause body that the join walks. It gives
// every literal the stored atoms it is joined with (its range, for
// semi-naive evaluation) and the order in which the literals are joined:
// -OGo0 the written order, -OGo1 positive literals by relation size with
// built-ins moved behind their binders, -OGo2 a greedy order by literal
// class and an estimated cost from the selectivity dictionary. Under -OGo0
// and -OGo1 an aggregate literal still waits until its global variables
// are bound; assignments that wait for each other are refused.
//
// Old index: a literal's place in the conjunction (positive literals
// first); new index: its place in the order. The negative literals always
// stay after the positive ones until the -OGo2 ordering places them.
//
// For a recursive rule it also steps through the semi-naive variants: in
// each, one recursive literal (`deltaLit`) reads the increment only, the
// recursive literals before it read I only and those after it I and the
// increment.
#include <cstdint>
#include <iosfwd>
#include <vector>

#include "grounder/grounding_types.h"

class OrderedBody {
public:
    using LITERAL = NG_LITERAL;
    using BODY = NG_BODY;

    // The view of the first semi-naive variant. For a constraint or weak
    // constraint `sizeInDelta` is null and `exitRule` is set.
    OrderedBody(BODY const& body, unsigned const* sizeInI, unsigned const* sizeInDelta, bool const* complete,
                bool const* certain, bool exitRule, unsigned iteration, INTERPRET const* delta);

    // Moves to the next semi-naive variant and orders it again.
    void Reorder();

    bool noGround() const { return noGroundFlag; }  // this variant has no instance
    bool atEnd() const;                             // no later variant exists
    bool invalidAggregate() const { return aggregateStatus == 2; }
    bool hasAggregates() const { return aggregateStatus != 0; }

    // Walking the order.
    unsigned literalCount() const { return size; }
    unsigned positiveCount() const { return nPositive; }
    LITERAL const& literalAt(unsigned newIndex) const { return *order[newIndex]; }
    unsigned getOldIdxFromNewIdx(unsigned newIndex) const { return oldIndexOf(order[newIndex]); }
    unsigned getNewIdxFromOldIdx(unsigned oldIndex) const { return static_cast<unsigned>(newIdx[oldIndex]); }
    INTERPRETATIONS_RANGE rangeAt(unsigned newIndex) const { return ranges[oldIndexOf(order[newIndex])]; }
    INTERPRETATIONS_RANGE getRange() const { return rangeAt(static_cast<unsigned>(currentIdx)); }
    void setCurrentIdx(int newIndex) { currentIdx = newIndex; }
    int getCurrentIdx() const { return currentIdx; }

    // One more than the greatest variable number of the body (0 without variables).
    unsigned variableCount() const { return static_cast<unsigned>(maxVar + 1); }
    BODY const& getBody() const { return *body; }
    INTERPRET const* getDelta() const { return delta; }

    // The global variables of the aggregate literal at an old index (empty
    // for other literals).
    std::vector<unsigned> const& globalVars(unsigned oldIndex) const { return globalVarsInAggregates[oldIndex]; }
    bool isAggrGlobalVar(unsigned variable, unsigned oldIndex) const;

    // The variables a literal stands for in back-jumping and index choice:
    // its variable arguments, or for an aggregate literal its global ones.
    // Appended to `out` without repetition.
    void literalVariables(unsigned newIndex, std::vector<unsigned>& out) const;

    // Size of a literal's relation under its current range.
    unsigned getSize(unsigned oldIndex) const;
    // Arguments that are constants or variables marked in `bound` (0 for an
    // aggregate or an atom without arguments).
    unsigned getNumberBound(LITERAL const& literal, std::vector<char> const& bound) const;
    bool isRecursivePred(ATOM const& atom) const;  // not facts-only, not built-in, not complete
    bool isPositivelyRecPred(LITERAL const& literal) const { return !literal.negative && isRecursivePred(literal.atom); }
    // Every argument is a variable whose count is below `limit`; false for
    // an aggregate or an atom without arguments.
    bool isIsolated(LITERAL const& literal, std::vector<unsigned> const& counts, unsigned limit) const;
    void invert(unsigned i, unsigned j);  // swaps two positions of the order

    // The order, ", " between literals, "not " before negative ones, and a
    // line end; with -stats-grounding++ after a heading line, indented.
    void printReorderedRule(std::ostream& out) const;

private:
    enum PRIORITY : int { pEvalBuiltin = 0, pBoundPos = 1, pBoundNeg = 2, pPosStd = 3, pAggregate = 4,
                          pArithEnum = 5, pCompUnbound = 6, pNegUnbound = 7, pAggrNotPlaceable = 8 };

    unsigned oldIndexOf(LITERAL const* literal) const { return static_cast<unsigned>(literal - &(*body)[0]); }
    unsigned sizeUnderRange(unsigned oldIndex, INTERPRETATIONS_RANGE range) const;
    void countVariables();
    void placePositiveLiterals();
    void computeGlobalVarsInAggregates();
    void rebuildNewIdx();
    void reorderBuiltins(bool move);
    template <class EACH>
    void aggregateInputs(unsigned oldIndex, EACH&& each) const;
    void AdvancedReordering();
    void placeAggregates();
    bool evaluatedOnlyWhenPlaced(LITERAL const& literal) const;
    void reportCyclicAssignment(LITERAL const& literal);
    void computeDomainsAndOccurrences();
    PRIORITY assignPriority(LITERAL const& literal) const;
    bool aggrCanBePlaced(unsigned oldIndex) const;
    bool isEvaluableAssignment(unsigned oldIndex) const;
    bool precede(LITERAL const& x, LITERAL const& y, PRIORITY cx, PRIORITY cy);
    double priorityPosStdLiteral(LITERAL const& literal);
    void updateSelectivity(LITERAL const& literal, unsigned size);
    double dictionaryCount(LITERAL const& literal, unsigned argument);
    unsigned unboundArguments(LITERAL const& literal) const;
    void moveTowardsFront(unsigned oldIndex, unsigned size, unsigned limit);
    void moveTowardsBack(unsigned oldIndex, unsigned size, unsigned limit);

    BODY const* body;                         // the clause body, not owned
    std::vector<LITERAL const*> order;        // new index -> literal
    bool exitRule;                            // no literal reads the increment
    std::vector<char> recursive;              // by old index: recursive in the current component
    std::vector<INTERPRETATIONS_RANGE> ranges;  // by old index
    std::vector<int> newIdx;                  // old index -> new index
    int deltaLit = -1;                        // old index of the literal reading the increment only
    int lastRecursiveLit = -1;                // old index of the last recursive literal
    unsigned nPositive = 0;                   // positive literals
    unsigned size = 0;                        // literals
    int maxVar = -1;                          // greatest variable number of the body, -1 without variables
    int currentIdx = 0;                       // new index the join is at
    unsigned deltaSize = 0;                   // size of deltaLit's relation
    unsigned nIsolated = 0;                   // isolated literals at the end of the positive part
    unsigned const* sizeInI;                  // the grounder's per-predicate counts
    unsigned const* sizeInDelta;
    bool const* complete;                     // the grounder's per-predicate flags
    bool const* certain;
    bool noGroundFlag = false;                // some literal's relation is empty in this variant
    bool atEndFlag = false;                   // no later variant can have an instance
    std::int32_t aggregateStatus = 0;         // 0 no aggregate, 1 aggregates, 2 an aggregate cannot be evaluated
    INTERPRET const* delta;                   // the increment, not owned
    std::vector<std::vector<unsigned>> globalVarsInAggregates;  // by old index

    std::vector<unsigned> occurrences;        // per variable: occurrences in the body
    // Scratch of the -OGo2 ordering, per variable.
    std::vector<double> domain;
    std::vector<double> selectivity;
    std::vector<char> boundVar;
};
