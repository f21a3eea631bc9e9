#pragma once
// The candidate list of one search node: the possibly-true literals looked
// ahead at this node, best first, at most `cacheSize` of them.
#include <functional>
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

    bool empty() const { return order.empty(); }
    HeuristicItem const& front() const { return pool[order.front()]; }
    void pop_front() {
        freeSlots.push_back(order.front());
        order.erase(order.begin());
    }
    // The entries, best first (a copy of the order, for inspection).
    std::vector<std::reference_wrapper<HeuristicItem const>> items() const {
        std::vector<std::reference_wrapper<HeuristicItem const>> list;
        list.reserve(order.size());
        for (unsigned k : order) list.emplace_back(pool[k]);
        return list;
    }

    MODEL_GENERATOR* generator;    // not owned
    GINTERPRET* interpretation;    // the node's interpretation; not owned
    bool noPT = false;             // the list stayed empty: the node has no PT
    unsigned cacheSize;            // the most entries the list keeps
    unsigned cacheCount = 0;       // entries inserted since createPTs began

private:
    // Positive when the new item `a` is preferred to `b` (a's comparison
    // keys are filled in as far as needed).
    int compare(HeuristicItem& a, HeuristicItem const& b) const;

    // The candidates stay where they were written: most newcomers are
    // compared and dropped, and an entry is big, so the list orders
    // indices into `pool`.
    std::vector<HeuristicItem> pool;  // the storage of the entries, and of free ones
    std::vector<unsigned> order;      // the list, best first: indices into pool
    std::vector<unsigned> freeSlots;  // the entries of pool not in the list
};
