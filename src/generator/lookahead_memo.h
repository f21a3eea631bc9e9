#pragma once
// Results of consistent lookaheads kept across search nodes.
//
// Idea. A lookahead assumes one literal, propagates and undoes the level;
// its result (the heuristic counters) depends only on the state of what its
// propagation read: the records on the occurrence lists of every atom whose
// value or potential support it changed (their counters, the values and
// supports of their atoms). While none of those records is touched by a
// change outside lookaheads, the same lookahead at a later node would
// compute the same counters, so the stored result is handed out instead.
//
// Layout. Records are numbered rules first, then constraints; one extra
// number per atom stands for the atom itself. Each stored result registers
// its slot on every record it depends on (`dependents`). A change of an
// atom's value or support outside a lookahead invalidates the slots
// registered on the records of all its occurrence lists. Those changes are
// read off the value trail and the support trail (`valueScan`,
// `supportScan` mark how far), so propagation itself is not slowed down.
//
// Invariants.
// - A slot is valid only while every record it registered on is unchanged
//   since the result was stored; registrations may be stale (the slot was
//   stored again since), which only costs an extra invalidation.
// - A result stored at search level l is dropped when the search returns
//   below l: it may depend on choices that are undone.
// - Failed lookaheads are never stored: they have effects beyond counters.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "generator/heuristic_counters.h"

struct LOOKAHEAD_MEMO {
    static constexpr std::uint32_t NONE = 0xFFFFFFFFu;

    struct ENTRY {
        HeuristicCounters result;  // the counters the lookahead left
        unsigned level = 0;        // search level of the node that stored it
        std::uint32_t key = 0;     // the slot's key (atom * 3 + kind)
        std::uint32_t version = 0; // stores of this slot so far
        bool valid = false;
    };

    bool enabled = false;                               // the program's propagation is covered (see above)
    std::vector<std::uint32_t> slotOf;                  // per key: index into `entries`, NONE while unused
    std::vector<ENTRY> entries;                         // stored results
    // A registration: the entry and its version when it registered.
    using REGISTRATION = std::pair<std::uint32_t, std::uint32_t>;
    std::vector<std::vector<REGISTRATION>> dependents;  // per record number: entries registered on it
    std::vector<std::uint32_t> registeredBy;            // per record number: the last store registering on it
    std::uint32_t storeCount = 0;                       // stores so far (names a store in `registeredBy`)
    std::vector<std::pair<unsigned, std::uint32_t>> stored;  // (level, entry) in the order stored
    std::size_t valueScan = 0, supportScan = 0;         // trail positions already read
    std::uint32_t rules = 0, constraints = 0;           // record numbers: rules, then constraints, then atoms
    std::size_t registrations = 0;                      // entries in all `dependents` lists
    std::uint64_t repeats = 0, reuses = 0;              // lookaheads asked again; of those, results handed out

    // Keeping results pays only where most lookaheads repeat unchanged;
    // where the search changes what they read at nearly every node (many
    // constraints per atom), keeping costs more than it saves. Checked every
    // `TRIAL` repeated lookaheads: fewer than `REUSED_PERCENT` of them
    // reused switch keeping off for the rest of the search.
    static constexpr std::uint64_t TRIAL = 4096;
    static constexpr std::uint64_t REUSED_PERCENT = 75;

    // Beyond this many registrations everything is forgotten: memory stays
    // bounded, at the price of lookaheads computed again.
    static constexpr std::size_t REGISTRATION_LIMIT = std::size_t{1} << 23;

    // Lookahead kinds: the atom false, true, or must-be-true.
    static std::uint32_t key(unsigned atom, unsigned kind) { return atom * 3u + kind; }

    // Forgets everything; `on` says whether results may be kept at all.
    void reset(bool on, unsigned atoms, std::size_t ruleCount, std::size_t constraintCount) {
        if (!on) {
            *this = LOOKAHEAD_MEMO();  // gives the memory back
            return;
        }
        enabled = on;
        slotOf.assign(std::size_t{atoms} * 3, NONE);
        entries.clear();
        dependents.clear();
        registeredBy.clear();
        stored.clear();
        valueScan = supportScan = 0;
        registrations = 0;
        storeCount = 0;
        repeats = reuses = 0;
        rules = static_cast<std::uint32_t>(ruleCount);
        constraints = static_cast<std::uint32_t>(constraintCount);
        std::size_t records = ruleCount + constraintCount + atoms;
        dependents.resize(records);
        registeredBy.assign(records, NONE);
    }

    bool current(REGISTRATION const& g) const {
        ENTRY const& e = entries[g.first];
        return e.valid && e.version == g.second;
    }

    // Invalidates every entry registered on record `r` since it was stored.
    void touch(std::size_t r) {
        std::vector<REGISTRATION>& list = dependents[r];
        if (list.empty()) return;
        for (REGISTRATION const& g : list)
            if (entries[g.first].version == g.second) entries[g.first].valid = false;
        registrations -= list.size();
        list.clear();
    }

    // Registers entry `e` (its current version) on record `r`. Before a
    // list would grow, the registrations that are no longer current leave
    // it, so stale ones cost at most as much room as current ones.
    void registerOn(std::size_t r, std::uint32_t e) {
        std::vector<REGISTRATION>& list = dependents[r];
        if (list.size() == list.capacity() && !list.empty()) {
            std::size_t before = list.size();
            std::erase_if(list, [this](REGISTRATION const& g) { return !current(g); });
            registrations -= before - list.size();
        }
        list.emplace_back(e, entries[e].version);
        ++registrations;
    }
};
