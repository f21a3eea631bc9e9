#pragma once
// The candidate list of one search node: the possibly-true literals looked
// ahead at this node, best first, at most `cacheSize` of them.
#include <vector>

#include "generator/model_generator.h"

class MODEL_GENERATOR::HeuristicPT {
public:
    // An empty list over the node's interpretation; a cache size of 0 is
    // taken as 1, since a list that can hold nothing would end the search
    // at every node and lose answer sets.
    HeuristicPT(MODEL_GENERATOR* generator, GINTERPRET* interpretation, unsigned cacheSize);

    // An empty list for a new node over `interpretation`; the storage stays.
    void reset(GINTERPRET* interpretation, unsigned cacheSize);

    // Looks ahead every candidate of the node and fills the list. False
    // when the node is inconsistent (propagating a proved literal failed).
    // The PT bookkeeping must be cleared before (clearPTBookkeeping).
    bool createPTs();

    // Marks and looks ahead one candidate and inserts it (and, for a
    // positive literal with one supporting rule, its partner) into the
    // list. False when propagating a proved literal failed.
    bool HandlePT(GATOM const& atom, bool negative, unsigned& consistent, unsigned& inconsistent);

    void insertIntoCache(GATOM const& atom, bool negative, HeuristicCounters const* counters,
                         HeuristicCounters const* complement);

    bool empty() const { return cache.empty(); }
    HeuristicItem const& front() const { return cache.front(); }
    void pop_front() { cache.erase(cache.begin()); }
    std::vector<HeuristicItem> const& items() const { return cache; }

    MODEL_GENERATOR* generator;    // not owned
    GINTERPRET* interpretation;    // the node's interpretation; not owned
    bool noPT = false;             // the list stayed empty: the node has no PT
    unsigned cacheSize;            // the most entries the list keeps
    unsigned cacheCount = 0;       // entries inserted since createPTs began

private:
    // Positive when the new item `a` is preferred to `b` (a's comparison
    // keys are filled in as far as needed).
    int compare(HeuristicItem& a, HeuristicItem const& b) const;

    std::vector<HeuristicItem> cache;  // the candidates, best first
};
