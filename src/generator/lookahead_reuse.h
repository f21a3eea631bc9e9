#pragma once
// Lookahead results kept across search nodes.
//
// Idea. Most candidates of a node were looked ahead at an earlier node, and
// for most of them nothing their propagation read has changed since: the
// same counters would come out again. A stored result is handed out again
// only when that holds exactly; otherwise the lookahead runs and its result
// replaces the stored one.
//
// What a lookahead reads. Propagating a literal visits only the records
// (rules, constraints, weak constraints) on the occurrence lists of the
// atoms it gives a value to, and of the atoms whose potential support it
// lowers; from those records it reads their counters, the values of their
// atoms and the supports of their head atoms. A result therefore keeps the
// atoms of both kinds (`reads`), and it is current while no atom that shares
// a record with one of them (the atom itself included) has changed value
// or support at the search level since the result was computed.
//
// Invalidation. Every search-level change of a value is on the
// interpretation's trail and every change of a support on the generator's
// support trail. Before a lookahead the entries added since the last look
// are read, and so are the entries an undo removes (an undo is a change
// too); each changed atom stamps itself and every atom sharing a record
// with it with a new time. A result computed at time t is current when all
// its `reads` carry stamps of at most t. Record counters change only while
// an atom of the record changes value, so the value stamps cover them; a
// support changes only with a record of the atom, so its stamp is mostly
// redundant, but it is cheap and keeps every read of a support covered.
//
// Not kept: results whose propagation reached an unfounded-set check (it
// reads a whole component), and every result of a program with aggregates
// or weak constraints (bounds and costs are read outside any record).
//
// Keeping results costs a little at every change and every lookahead. Where
// most literals' neighbourhoods change between two looks (dense constraint
// graphs), that cost buys nothing, so the results of a generator are judged
// in windows of lookaheads: a window in which fewer than a quarter of the
// literals looked ahead before were found current ends reuse for the rest
// of the search. Either way the same lookaheads are counted. Setting
// the environment variable KALDRO_LOOKAHEAD_REUSE to 0 turns reuse off, to
// compare both ways; what the search prints and counts is the same either way.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "generator/heuristic_counters.h"

class MODEL_GENERATOR;
class GINTERPRET;

// Copies the counts of `from` into `to`, and the cost vectors only when
// either side has levels (copying two empty vectors is not free, and it
// happens for every lookahead).
void assignCounts(HeuristicCounters& to, HeuristicCounters const& from);

class LOOKAHEAD_REUSE {
public:
    // The assumption of one lookahead.
    enum Assumption : unsigned { ASSUME_FALSE = 0, ASSUME_TRUE = 1, ASSUME_MUST_BE_TRUE = 2 };

    // One stored result, one cache line. Reuse is off whenever counters
    // carry costs, so the counts are all there is to keep.
    struct RESULT {
        int counts[12];                  // the counts of currentCounters as the lookahead left them
        std::uint32_t computedAt = 0;    // the time of the state it was computed in
        std::uint32_t readsBegin = 0;    // its reads: reads_[readsBegin, readsBegin + readsCount)
        std::uint32_t readsCount = 0;
        std::uint32_t readsRoom = 0;     // entries of reads_ owned from readsBegin on, reused by the next result
        bool failed = false;             // the assumption led to an inconsistency
        bool known = false;              // counts, reads and time are set
        bool tried = false;              // the literal was looked ahead before under this assumption
    };

    // Brings the stamps up to date with the search-level changes made since
    // the last call. False when reuse is off for this generator (then
    // nothing is kept). To be called between lookaheads, never inside one.
    bool prepare(MODEL_GENERATOR const& g, GINTERPRET const& I);

    // The stored result of assuming `atom` as given, when it is current.
    // Counts towards the judgement of reuse, which may end it here.
    RESULT const* find(unsigned atom, Assumption assumption);

    // Writes the counts of `result` into `counters` (whose cost vectors
    // stay as they are: reuse is off when there are any).
    static void restore(RESULT const& result, HeuristicCounters& counters);

    // Stores the result of the lookahead still open: its values are the
    // trail entries of I from `valuesFrom`, its lowered supports the support
    // trail entries from `supportsFrom`.
    void record(MODEL_GENERATOR const& g, GINTERPRET const& I, unsigned atom, Assumption assumption,
                std::size_t valuesFrom, std::size_t supportsFrom, bool failed, HeuristicCounters const& counters);

    // The search is about to close its top level, `level`: what the undo
    // restores is stamped as changed.
    void beforeUndo(MODEL_GENERATOR const& g, GINTERPRET const& I, unsigned level);
    // The level is closed: the trails are shorter now.
    void afterUndo(MODEL_GENERATOR const& g, GINTERPRET const& I);

private:
    void start(MODEL_GENERATOR const& g, GINTERPRET const& I);
    void forgetAll();
    // Ends reuse for this generator and releases what it kept.
    void stop();
    bool current(RESULT const& result) const;
    // A new time for the changes about to be stamped.
    void advance();
    // Stamps `atom` and every atom sharing a record with it.
    void touch(MODEL_GENERATOR const& g, unsigned atom);
    // Drops the rooms that no result owns any more.
    void compactReads();

    bool decided_ = false;                  // `enabled_` is set for this generator
    bool enabled_ = false;                  // results are kept and reused
    GINTERPRET const* interpretation_ = nullptr;  // the interpretation the stamps follow
    std::vector<RESULT> results_;           // per atom and assumption: atom * 3 + assumption
    std::vector<std::uint32_t> reads_;      // the reads of all results, with gaps left by outgrown rooms
    std::size_t liveReads_ = 0;             // entries of reads_ in the rooms of results
    std::vector<std::uint32_t> changedAt_;  // per atom: the time of its last stamp
    std::uint32_t now_ = 1;                 // the current time: new results and new stamps get it
    std::size_t valuesSeen_ = 0;            // trail entries of the interpretation already stamped
    std::size_t supportsSeen_ = 0;          // support trail entries already stamped
    unsigned judged_ = 0;                   // lookaheads of literals tried before, in this window
    unsigned reusedInWindow_ = 0;           // of those, the ones found current
};
