#pragma once
// cell: the cursor of one body literal in the join. It knows which
// arguments the literal binds (the variables unbound when it was reached),
// where it stands in the stored atoms of its range (a scan over a set, an
// entry chain of an argument index, or the run of a first argument in the
// dictionary's tables), and, for a built-in, the state of its test or
// enumeration. How a cell chooses among these is the program's own
// operation, `chooseLookup`; walking what it chose is common to all.
//
// The range is walked in phases: 0 the true part of I, 1 its undefined
// part, 2 the true part of the increment, 3 its undefined part; the phase
// only grows during the cell's life. A facts-only predicate has one range,
// its facts.
//
// Cells are reused by the join: `init` rebinds a cell to a new literal
// without freeing its bit vector, so the join allocates nothing per
// candidate.
#include <cstdint>
#include <vector>

#include "grounder/grounding_types.h"
#include "grounder/selectivity_dictionary.h"

class INDEX_TYPE;
class INDEX_TABLE;

class cell {
public:
    static constexpr std::uint32_t NO_ENTRY = 0xFFFFFFFFu;

    cell() = default;
    // Makes and positions the cursor (the constructor of the design).
    cell(NG_LITERAL const& literal, TERM const* substitution, INTERPRET const* Delta, INTERPRETATIONS_RANGE range,
         INDEX_TYPE* index) {
        init(literal, substitution, Delta, range, index);
    }
    void init(NG_LITERAL const& literal, TERM const* substitution, INTERPRET const* Delta,
              INTERPRETATIONS_RANGE range, INDEX_TYPE* index);

    // `allBound`, and one `argStatus` bit per argument: set when the
    // argument is a variable unbound now (this literal binds it). An
    // aggregate literal has one bit, set when it assigns its guard variable.
    void initializeStatus(NG_LITERAL const& literal, TERM const* substitution);
    // Positions the cursor on the first non-empty phase of its range.
    void setpInstances(NG_LITERAL const& literal, INTERPRET const* Delta, TERM const* substitution,
                       INDEX_TYPE* index);
    // Steps to the next candidate, moving on to the next phase when one is
    // used up (predicates with rules only).
    void goToNextSubstAtom(NG_LITERAL const& literal, INTERPRET const& I, INTERPRET const* Delta,
                           TERM const* substitution, INDEX_TYPE* index);
    bool atEnd() const;

    ATOMSET::FIND_RESULT& getSubstAtom() { return instances; }
    ATOM const& currentAtom() const { return *instances.current; }
    bool isParBound(unsigned argument) const { return !argStatus[argument]; }
    // True when `index` has a table on `idxPar` and that argument is bound.
    bool isIdxAvailable(INDEX_TYPE const* index) const;
    // Sets `idxPar`, `useIndex` and `useRuns` for a cell about to be
    // positioned: each program defines it in its argument-choice folder.
    void chooseLookup(NG_LITERAL const& literal, INTERPRET const* Delta, INDEX_TYPE const* index);
    // kaldro-b's lookup argument among the arguments bound now (constants,
    // or variables whose `argStatus` bit is clear): the one whose
    // selectivity value lies closest to `size`; -1 without one. Computes the
    // predicate's dictionary entry when it is missing.
    int chooseParameter(ATOM const& atom, unsigned size, bool notComplete, INTERPRET const* increment);

    // Index look-ups: the entries whose key is the value at `idxPar`.
    void findByIndices(NG_LITERAL const& literal, TERM const* substitution, INDEX_TYPE const* index, bool positive);
    void findByIndicesInDeltaNF(NG_LITERAL const& literal, TERM const* substitution, INDEX_TYPE const* index,
                                bool positive);

    std::vector<bool> argStatus;               // per argument (an aggregate: its guard): bound by this literal
    PREDICATE_NAMES::TYPE predType = PREDICATE_NAMES::TYPE_UNKNOWN;
    ATOMSET::FIND_RESULT instances;            // the current range of stored atoms
    bool hasInstances = false;                 // false for built-ins, aggregates and fully bound literals
    INDEX_TABLE const* idxTable = nullptr;     // the index table being walked, with useIndex
    std::uint32_t idxCurrent = NO_ENTRY;       // current entry of its chain
    std::uint32_t idxEnd = NO_ENTRY;           // end of the chain
    std::int64_t builtinCounter = 0;           // built-in: test made, or next value of the first enumerated argument
    std::int64_t builtinCounter2 = 0;          // built-in: next value of the second enumerated argument
    INTERPRETATIONS_RANGE range = rI;
    int phase = 0;                             // 0..3, see the class comment
    bool allBound = false;                     // no argument is an unbound variable
    bool useIndex = false;                     // candidates come from an argument index
    bool useRuns = false;                      // candidates come from the first argument's run
    int idxPar = -1;                           // the argument the index is looked up on, -1 none

private:
    // Sets the range of one phase; false when it is empty.
    bool enterPhase(NG_LITERAL const& literal, INTERPRET const* Delta, TERM const* substitution, INDEX_TYPE* index,
                    int newPhase);
    // Positions the cursor on the candidates in `set`, the predicate's atoms
    // in `part`, as `useIndex` and `useRuns` say.
    void positionIn(NG_LITERAL const& literal, TERM const* substitution, INDEX_TYPE* index, FIRST_ARGUMENT_PART part,
                    ATOMSET const& set);
    void takeIndexEntry(ATOMSET const& set);
};
