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
// too). A result is invalidated at the moment of the change rather than
// checked when it is wanted: each atom keeps the results that read it
// (`readers_`), and a changed atom drops the results read by itself and by
// every atom sharing a record with it. Looking a result up is then a flag
// test. Record counters change only while an atom of the record changes
// value, so the values cover them; a support changes only with a record of
// the atom, so its own entry is mostly redundant, but it is cheap and keeps
// every read of a support covered.
//
// Long results. A lookahead that derives or falsifies a long chain reads
// runs of atoms with consecutive numbers, and one entry per atom would make
// the lists of such a chain hold a square of entries in all. The atoms are
// therefore grouped in ranges of RANGE_ATOMS consecutive numbers, each with
// a reader list of its own after the atoms' lists: a result that read every
// atom of a range has one entry there in place of one per atom, and a
// changed atom drops its range's list beside its own. Both lists of an atom
// hold exactly the results that read it, so results are invalidated as
// with one entry per atom.
//
// A result computed again leaves its old reader entries behind; they are
// recognised by their recording number and dropped when their atom changes,
// or when its list is full and would otherwise grow. An entry keeps only
// the low eight bits of the number, which tell an old entry from a current
// one in all but one case of 256; a mistaken match only drops a current
// result (computed again when wanted) or keeps an old entry a little
// longer, and never lets a stale result pass.
//
// Memory. Results and reader lists live in pools that grow by fixed chunks
// (no list has an allocation of its own, and growth never copies). Counts
// take a byte each, and only the few results that count more keep them in
// full (lookahead_results.h). A long result is kept like a short one: its
// lookahead is the costliest to run again, and in a long chain of
// derivations each node would otherwise repeat it for every candidate.
// The reader blocks have one budget for the whole store; when a result
// would need more than is left, stale entries are swept out of every
// list, and when current entries still fill half the store all results
// are forgotten. Only a result that reads more than the whole store holds
// is not kept.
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
// of the search. Either way the same lookaheads are counted. The build
// option KALDRO_LOOKAHEAD_REUSE=OFF builds the programs without reuse, to
// compare both ways; what the search prints and counts is the same either way.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "generator/chunked_pool.h"
#include "generator/heuristic_counters.h"
#include "generator/lookahead_results.h"

// The build option of the same name: 0 builds the programs without reuse.
#ifndef KALDRO_LOOKAHEAD_REUSE
#define KALDRO_LOOKAHEAD_REUSE 1
#endif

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

    // One result as `find` hands it out. Reuse is off whenever counters
    // carry costs, so the counts are all there is to keep.
    struct RESULT {
        int counts[12];          // the counts of currentCounters as the lookahead left them
        bool failed = false;     // the assumption led to an inconsistency
    };

    // Turns reuse on or off for this generator, in place of the build's
    // choice; no effect once its first lookahead has run. Tests compare
    // both ways in one build.
    void want(bool reuse);
    // Caps the reader blocks at `blocks` in place of the store's budget;
    // no effect once the first lookahead has run. Tests reach the cap
    // with small programs.
    void limitBlocks(std::uint32_t blocks);

    // The stored result holds exactly these counts and this outcome.
    static bool matches(RESULT const& result, HeuristicCounters const& counters, bool failed);

    // Invalidates the results read from the search-level changes made
    // since the last call. False when reuse is off for this generator (then
    // nothing is kept). To be called between lookaheads, never inside one.
    bool prepare(MODEL_GENERATOR const& g, GINTERPRET const& I);

    // The stored result of assuming `atom` as given, when it is current;
    // the result stays valid until the next call. Counts towards the
    // judgement of reuse, which may end it here.
    RESULT const* find(unsigned atom, Assumption assumption);

    // The results `find` has handed out: the lookaheads not run again. A
    // measure of the work saved, for tests; not part of the statistics.
    std::uint64_t reused() const { return reused_; }

    // Starts fetching the stored results of `atom`, about to be looked
    // ahead: they are scattered, and the search has other work meanwhile.
    void prefetch(unsigned atom) const {
        if (!enabled_ || atom >= firstResult_.size()) return;
        std::uint32_t first = firstResult_[atom];
        if (first == NONE) return;
        __builtin_prefetch(&live_[first]);
        results_.prefetch(first);
    }

    // Writes the counts of `result` into `counters` (whose cost vectors
    // stay as they are: reuse is off when there are any).
    static void restore(RESULT const& result, HeuristicCounters& counters);

    // Stores the result of the lookahead still open: its values are the
    // trail entries of I from `valuesFrom`, its lowered supports the support
    // trail entries from `supportsFrom`.
    void record(MODEL_GENERATOR const& g, GINTERPRET const& I, unsigned atom, Assumption assumption,
                std::size_t valuesFrom, std::size_t supportsFrom, bool failed, HeuristicCounters const& counters);

    // The search is about to close its top level, `level`: what the undo
    // restores counts as changed.
    void beforeUndo(MODEL_GENERATOR const& g, GINTERPRET const& I, unsigned level);
    // The level is closed: the trails are shorter now.
    void afterUndo(MODEL_GENERATOR const& g, GINTERPRET const& I);

private:
    static constexpr std::uint32_t NONE = 0xFFFFFFFFu;
    // The states of a result in `live_` below the recording numbers.
    static constexpr std::uint32_t UNTRIED = 0;  // never looked ahead under its assumption
    static constexpr std::uint32_t STALE = 1;    // looked ahead, but something it read changed since

    // One entry of an atom's reader list: the result that read the atom
    // (the high 24 bits) and the low 8 bits of its recording number then.
    using READER = std::uint32_t;
    static constexpr std::uint32_t MAX_RESULTS = std::uint32_t{1} << 24;
    static READER reader(std::uint32_t result, std::uint32_t sequence) { return result << 8 | (sequence & 0xFFu); }
    // The entry may belong to its result's current recording.
    bool currentReader(READER entry) const {
        std::uint32_t state = live_[entry >> 8];
        return state > STALE && (state & 0xFFu) == (entry & 0xFFu);
    }

    void start(MODEL_GENERATOR const& g, GINTERPRET const& I);
    // Every result stale, every reader list empty.
    void forgetAll();
    // Ends reuse for this generator and releases what it kept.
    void stop();
    // The results of `atom`, three in a row, allocated at its first record.
    std::uint32_t resultsOf(unsigned atom);
    // A new recording number; all results are forgotten when they run out.
    std::uint32_t nextSequence();
    // Invalidates the results read from `atom` and from every atom sharing
    // a record with it.
    void touch(MODEL_GENERATOR const& g, unsigned atom);
    // Invalidates the results that read `atom` (the entries of its own
    // list and of its range's) and empties both lists.
    void dropReaders(unsigned atom);
    // Invalidates the results on reader list `list` and empties it.
    void dropList(std::uint32_t list);
    // Adds a reader to list `list` (an atom's, or a range's after them),
    // first dropping the stale entries of a list whose blocks are full and
    // mostly added since it was last sifted. Takes at most one block, which
    // must be within the budget.
    void addReader(std::uint32_t list, READER reader);
    // Fills `lists_` with the reader lists of the atoms in `reads_`: a
    // range's list for each range read whole, the atom's own otherwise.
    void listsOfReads(std::uint32_t sequence);
    // Blocks that may still be taken: free ones and those the budget allows.
    std::uint64_t room() const;
    // Leaves room for a recording that joins `lists` reader lists (one
    // block each at most), sweeping stale entries out or forgetting all
    // results. False when the whole store could not hold them. Only between
    // recordings: a sweep drops the entries of one still being made.
    bool makeRoom(std::size_t lists);
    // Leaves only the current entries on reader list `list`.
    void sift(std::uint32_t list);
    // A block off the free list or a new one within the budget.
    std::uint32_t newBlock();
    // Returns a block, or the blocks of a list from `first`, to the free list.
    void freeBlock(std::uint32_t block);
    void freeBlocks(std::uint32_t first);

    // Atoms per range: long enough that a long result needs few entries,
    // short enough that the ends of a run, kept per atom, stay few.
    static constexpr unsigned RANGE_SHIFT = 5;
    static constexpr std::uint32_t RANGE_ATOMS = std::uint32_t{1} << RANGE_SHIFT;
    // The reader list of the range of `atom`.
    std::uint32_t rangeList(unsigned atom) const { return atomLists_ + (atom >> RANGE_SHIFT); }
    // In `rangeReads_`: the range's list already holds the recording.
    static constexpr std::uint32_t RANGE_LISTED = NONE;

    // Reader lists are chains of small blocks from one pool, so that a list
    // costs no allocation of its own; the block being filled is first.
    static constexpr unsigned BLOCK_ENTRIES = 15;
    struct alignas(64) BLOCK {
        std::uint32_t next;                   // the next block of the list, or of the free list
        READER entries[BLOCK_ENTRIES];
    };
    struct LIST {
        std::uint32_t first = NONE;           // the block being filled
        std::uint32_t size = 0;               // entries, the first block holding the remainder
        std::uint32_t sifted = 0;             // entries left by the last sifting
    };

    // The atom whose support a support trail entry holds.
    static unsigned supportAtom(MODEL_GENERATOR const& g, unsigned const* address);

    bool wanted_ = KALDRO_LOOKAHEAD_REUSE != 0;  // reuse unless the build or a test turned it off
    bool decided_ = false;                  // `enabled_` is set for this generator
    bool enabled_ = false;                  // results are kept and reused
    GINTERPRET const* interpretation_ = nullptr;  // the interpretation the results follow
    std::vector<std::uint32_t> firstResult_;  // per atom: its first result in results_, NONE before its first record
    LOOKAHEAD_RESULTS results_;             // per atom looked ahead, one per assumption
    RESULT found_;                          // the result `find` handed out last
    CHUNKED_POOL<std::uint32_t> live_;      // per result: the sequence of its current recording, or UNTRIED or STALE
    std::vector<LIST> readers_;             // per atom, then per range: the results that read it, some stale
    std::uint32_t atomLists_ = 0;           // lists in readers_ that are atoms'; the ranges' follow
    CHUNKED_POOL<BLOCK> blocks_;            // the blocks of all reader lists
    std::uint32_t freeBlock_ = NONE;        // the first block of the free list
    std::uint32_t freeBlocks_ = 0;          // blocks on the free list
    std::uint32_t blockBudget_ = 0;         // blocks the whole store may hold
    std::uint32_t blockLimit_ = 0;          // a test's cap on the blocks, or 0
    std::vector<READER> sifting_;           // scratch: the entries of the list being sifted
    std::vector<std::uint32_t> lastRead_;   // per atom: the sequence of the last recording that read it
    std::vector<std::uint32_t> reads_;      // scratch: the atoms one recording read
    std::vector<std::uint32_t> rangeRead_;  // per range: the sequence of the last recording that read in it
    std::vector<std::uint32_t> rangeReads_; // per range: atoms that recording read in it, or RANGE_LISTED
    std::vector<std::uint32_t> lists_;      // scratch: the reader lists one recording joins
    std::uint32_t sequence_ = STALE;        // the last recording number handed out
    std::size_t valuesSeen_ = 0;            // trail entries of the interpretation already handled
    std::size_t supportsSeen_ = 0;          // support trail entries already handled
    unsigned judged_ = 0;                   // lookaheads of literals tried before, in this window
    unsigned reusedInWindow_ = 0;           // of those, the ones found current
    std::uint64_t reused_ = 0;              // results handed out by `find`
};
