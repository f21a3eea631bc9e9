#pragma once
// The candidate list of one search node: the possibly-true literals looked
// ahead at this node, best first, at most `cacheSize` of them.
#include <vector>

#include "generator/model_generator.h"

class MODEL_GENERATOR::HeuristicPT {
public:
    // One literal of the list. Only the literal and the branch to take
    // first outlive the filling of the list; the lookahead records it was
    // compared by stay in the generator's shared item pool.
    struct ENTRY {
        GATOM atom;                    // the candidate's atom
        unsigned item = 0;             // its record in the item pool, while the list is being filled
        bool negative = false;         // the candidate is the negative literal
        bool hasComplement = false;    // the complement was looked ahead
        bool complementFirst = false;  // the complement's lookahead compared better (set once filled)
    };

    // An empty list over the node's interpretation; a cache size of 0 is
    // taken as 1, since a list that can hold nothing would end the search
    // at every node and lose answer sets.
    HeuristicPT(MODEL_GENERATOR* generator, GINTERPRET* interpretation, unsigned cacheSize);

    // An empty list for a new node over `interpretation`; the storage stays.
    void reset(GINTERPRET* interpretation, unsigned cacheSize);

    // Looks ahead every candidate of the node and fills the list, which
    // must be empty. False when the node is inconsistent (propagating a
    // proved literal failed). The PT bookkeeping must be cleared before
    // (clearPTBookkeeping).
    bool createPTs();

    // Marks and looks ahead one candidate and inserts it (and, for a
    // positive literal with one supporting rule, its partner) into the
    // list. False when propagating a proved literal failed.
    bool HandlePT(GATOM const& atom, bool negative, unsigned& consistent, unsigned& inconsistent);

    // Compares the newcomer with the entries' records in the item pool, so
    // the list must have been filled since the last reset or createPTs of
    // any other list of the same generator.
    void insertIntoCache(GATOM const& atom, bool negative, HeuristicCounters const* counters,
                         HeuristicCounters const* complement);

    bool empty() const { return order.empty(); }
    ENTRY const& front() const { return order.front(); }
    void pop_front() { order.erase(order.begin()); }
    // The entries, best first, for inspection: the literal and whether its
    // complement was looked ahead (no counts).
    std::vector<HeuristicItem> items() const;

    MODEL_GENERATOR* generator;    // not owned
    GINTERPRET* interpretation;    // the node's interpretation; not owned
    bool noPT = false;             // the list stayed empty: the node has no PT
    unsigned cacheSize;            // the most entries the list keeps
    unsigned cacheCount = 0;       // entries inserted since createPTs began

private:
    // Positive when the new item `a` is preferred to `b` (a's comparison
    // keys are filled in as far as needed).
    int compare(HeuristicItem& a, HeuristicItem const& b) const;
    // Takes over the generator's item pool for filling this list: every
    // record in it is free.
    void claimItems();
    // Notes for each entry which branch goes first, while its records are
    // still in the pool.
    void settle();

    // Only the deepest node fills its list, and a node needs the lookahead
    // records of its entries only until then, so the records (big, and
    // mostly compared and dropped) are kept in one pool of the generator,
    // and each node keeps its short list of literals.
    std::vector<ENTRY> order;  // the list, best first
};
