#pragma once
// The selectivity dictionary: per predicate an estimate of the number of
// distinct values in each argument of its stored atoms, which the body
// ordering uses as domains and selectivities. An entry is computed on first
// use and stays valid until it is reset; counts never change otherwise.
//
// A predicate whose extension is final has its values counted over its
// facts or over I; one still being derived gets size^(1/arity) for every
// argument. Invariant: an entry that is not computed holds only zeros.
#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

#include "core/atom_set.h"

// The parts of a predicate's stored atoms a first-argument run may lie in;
// the first four are numbered as a cell's phases.
enum FIRST_ARGUMENT_PART : unsigned {
    faTrue = 0,                 // true part of I
    faUndefined = 1,            // undefined part of I
    faIncrementTrue = 2,        // true part of the increment
    faIncrementUndefined = 3,   // undefined part of the increment
    faFacts = 4,                // EDB
    faPartCount = 5,
};

class DBDICTIONARY {
public:
    DBDICTIONARY();  // one entry per predicate of the table now, all not computed
    DBDICTIONARY(DBDICTIONARY const&);  // an empty dictionary of the same size
    // A program may keep more per predicate (tables over the stored atoms)
    // in a dictionary derived from this one; the three operations below that
    // fill and drop entries are where it keeps its additions in step.
    virtual ~DBDICTIONARY() = default;
    DBDICTIONARY& operator=(DBDICTIONARY const&) { return *this; }  // nothing is assigned

    void initialiseDictionary();  // every entry not computed, every count 0
    virtual void clear() { initialiseDictionary(); }

    // Resets one entry (not computed, counts 0).
    void reset(unsigned predicate);
    // Resets every computed entry whose predicate is not complete; only the
    // computed entries are visited.
    virtual void resetNotComplete(bool const* complete);

    // Computes the entry of the atom's predicate: the distinct values at the
    // positions where `literalAtom` has a variable, counted over the facts
    // (facts-only predicate) or over I, when neither `recursive` nor
    // `skipCount` is set; size^(1/arity) everywhere when `recursive` is set
    // and `skipCount` is not; nothing counted otherwise.
    virtual void computeSelectivity(ATOM const& literalAtom, bool recursive, unsigned size, bool skipCount,
                                    INTERPRET const* delta);
    // Counts the distinct values over one range of stored atoms.
    void computeSelectivity(ATOM const& literalAtom, ATOMSET::FIND_RESULT& range, bool skipCount, bool recursive);

    // The count of one argument, computing the entry first when needed.
    double getSelectivity(ATOM const& literalAtom, bool recursive, unsigned argument, unsigned size,
                          INTERPRET const* delta);

    // Runs by first argument, which only a dictionary with tables keeps
    // (first_argument_tables/): whether a cursor made now may look the
    // predicate's first arguments up, and the look-up itself, which sets
    // `run` to the atoms of `atoms` (the predicate's atoms in `part`) whose
    // first argument is `key` and leaves it as it is when there are none.
    virtual bool firstArgumentRunsBuilt(unsigned predicate) const {
        (void)predicate;
        return false;
    }
    virtual void findFirstArgumentRun(FIRST_ARGUMENT_PART part, unsigned predicate, ATOMSET const& atoms,
                                      TERM const& key, ATOMSET::FIND_RESULT& run);

    bool isComputed(unsigned predicate) const { return predicate < nPredicates && computed[predicate]; }
    double distinctValues(unsigned predicate, unsigned argument) const;

private:
    void markComputed(unsigned predicate);

    unsigned nPredicates = 0;                     // predicates when the dictionary was made
    std::vector<std::uint8_t> computed;           // per predicate: the entry holds valid counts
    std::vector<std::vector<double>> distinct;    // per predicate, per argument: estimated distinct values
    std::vector<unsigned> computedList;           // predicates whose entry is computed, to reset them cheaply
    std::unordered_set<std::uint64_t> seenPairs;  // scratch (term index, argument) pairs while counting
};

// The one dictionary of the run: made by GROUNDING::init, destroyed by
// GROUNDING::cleanMemory.
extern std::unique_ptr<DBDICTIONARY> dictionary;

// A new, empty dictionary of the kind this program keeps: plain
// (plain_dictionary/) or with first-argument tables (first_argument_tables/).
std::unique_ptr<DBDICTIONARY> makeGroundingDictionary();
