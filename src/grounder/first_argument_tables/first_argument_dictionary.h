#pragma once
// The selectivity dictionary of kaldro-c: besides the per-argument counts
// the body ordering reads, it keeps per predicate one first-argument table
// for each part of the stored atoms (the facts, the true and the undefined
// part of I, the true and the undefined part of the increment). A table maps
// a first argument to its run: the atoms of the predicate in that part whose
// first argument it is. Atoms order by their terms from the first on, so such
// atoms stand next to each other in the part's ordered set, and a run is
// just its first position and the position after its last atom.
//
// A request for a predicate's counts marks its tables usable; each table is
// then filled from its part, in one walk, the first time a cursor looks a
// key up in it. A table no cursor needs is never made: a predicate still
// being derived has its tables dropped after every semi-naive iteration, and
// walking all its atoms in I each time for tables that are not read would
// make a long recursion quadratic. The tables hold positions into the stored
// sets, so they are valid only while those sets keep the predicate's atoms
// unchanged: within one semi-naive iteration for a predicate still being
// derived (the grounder drops them after merging the increment into I),
// until the dictionary is cleared for a complete one. Within those bounds a
// table filled late holds what one filled at the request would hold.
//
// Invariant: a table whose filled flag is clear is empty.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "core/term.h"
#include "grounder/selectivity_dictionary.h"

// Runs by first argument within one part of one predicate. Keys compare as
// terms do: interned constants by index, so two integers are the same key
// exactly when their values are equal.
class FIRST_ARGUMENT_TABLE : public std::unordered_map<TERM, ATOMSET::FIND_RESULT, TERM_hasher> {};

class FIRST_ARGUMENT_DICTIONARY : public DBDICTIONARY {
public:
    FIRST_ARGUMENT_DICTIONARY();  // empty tables, one set per predicate of the table now

    using DBDICTIONARY::computeSelectivity;
    // Every request for an entry's counts also makes the predicate's tables
    // usable.
    void computeSelectivity(ATOM const& literalAtom, bool recursive, unsigned size, bool skipCount,
                            INTERPRET const* delta) override {
        computeSelectivityAndIndices(literalAtom, recursive, size, skipCount, delta);
    }
    // Marks the predicate's tables built (usable by cursors made from now
    // on), then computes the counts as the plain dictionary does.
    void computeSelectivityAndIndices(ATOM const& literalAtom, bool notComplete, unsigned size, bool noCount,
                                      INTERPRET const* delta);
    // Fills `table` with the runs of `range` (consumed), one part of one
    // predicate; an entry already present is kept.
    static void computeSelectivityAndIndices(ATOMSET::FIND_RESULT& range, FIRST_ARGUMENT_TABLE& table);

    // Resets the counts and drops every table (the fact tables too).
    void clear() override;
    // Resets the counts of every predicate that is not complete and drops
    // its tables over I and the increment, which the merge of the increment
    // into I has made stale.
    void resetNotComplete(bool const* complete) override;
    // Drops the tables over I and the increment of one predicate; its fact
    // table stays, as the facts never change.
    void invalidateTables(unsigned predicate);

    bool tablesBuilt(unsigned predicate) const { return predicate < built.size() && built[predicate]; }
    bool firstArgumentRunsBuilt(unsigned predicate) const override { return tablesBuilt(predicate); }
    void findFirstArgumentRun(FIRST_ARGUMENT_PART part, unsigned predicate, ATOMSET const& atoms, TERM const& key,
                              ATOMSET::FIND_RESULT& run) override;
    // The table of one part of a predicate whose tables are built, filled
    // from `atoms` (the predicate's atoms in that part) when it is not yet.
    FIRST_ARGUMENT_TABLE const& table(FIRST_ARGUMENT_PART part, unsigned predicate, ATOMSET const& atoms);

private:
    void dropTable(FIRST_ARGUMENT_PART part, unsigned predicate);

    std::vector<FIRST_ARGUMENT_TABLE> tables[faPartCount];  // per part, per predicate
    std::vector<std::uint8_t> filled[faPartCount];          // per part, per predicate: the table was walked
    std::vector<std::uint8_t> built;                        // per predicate: its tables may be used
    std::vector<unsigned> builtList;                        // predicates whose flag is set, to drop them cheaply
};
