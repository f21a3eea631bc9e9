#pragma once
// The cost of a model: one integer per weak-constraint level, level k at
// index k - 1, weights in thousandths. Costs compare level by level from the
// highest level down, each value taken as unsigned 32-bit, so a level with
// all bits set (-1) stands for "no bound" and is above every cost.
//
// Level numbers are chosen by the user and may be large and sparse, so only
// the levels whose value differs from the common `fill` value are stored: a
// cost takes memory in proportion to the levels that occur, not to the
// highest level number.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "core/cost_levels.h"

class COST {
public:
    // The stored levels: (index, value), by rising index.
    using STORED = COST_LEVELS;

    COST() = default;
    explicit COST(unsigned levels, int fill = 0) : levels_(levels), fill_(fill) {}

    unsigned count() const { return levels_; }  // number of levels
    int fill() const { return fill_; }          // the value of every level not stored
    // The value at index k (k < count()); writing stores the level. The
    // reference lasts until another level is stored.
    int& operator[](std::size_t k) {
        auto key = static_cast<unsigned>(k);
        auto it = find(key);
        if (it == stored_.end() || it->first != key) it = stored_.insert(it, {key, fill_});
        return it->second;
    }
    int operator[](std::size_t k) const {
        auto key = static_cast<unsigned>(k);
        auto it = find(key);
        return it == stored_.end() || it->first != key ? fill_ : it->second;
    }
    // Exactly `levels` levels; those added hold `fill`.
    void resize(unsigned levels, int fill);
    // Every level set to `value`; the number of levels stays.
    void assign(int value) {
        stored_.clear();
        fill_ = value;
    }
    STORED const& stored() const { return stored_; }

private:
    // The first stored level at or above `key`. A cost stores few levels,
    // so a sorted array beats a tree: lookups and copies touch one block.
    STORED::iterator find(unsigned key) {
        return std::lower_bound(stored_.begin(), stored_.end(), key,
                                [](auto const& entry, unsigned k) { return entry.first < k; });
    }
    STORED::const_iterator find(unsigned key) const {
        return std::lower_bound(stored_.begin(), stored_.end(), key,
                                [](auto const& entry, unsigned k) { return entry.first < k; });
    }

    unsigned levels_ = 0;
    int fill_ = 0;
    STORED stored_;  // the levels set one by one
};

// A cost entry (an unsigned 32-bit value) plus a non-negative weight. The
// sum saturates one below the all-bits value, which stands for "no bound",
// so a cost never wraps around to look cheap.
inline int addWeight(int cost, int weight) {
    std::uint64_t sum = std::uint64_t{static_cast<std::uint32_t>(cost)} + static_cast<std::uint32_t>(weight);
    return static_cast<int>(static_cast<std::uint32_t>(sum < 0xFFFFFFFFu ? sum : 0xFFFFFFFEu));
}

// Walks the indices, highest first, at which costs `a` and `b` (and a level
// `extra`, when not -1) must be compared, calling `visit(k)` at each until it
// returns true: between two consecutive ones every level of both costs holds
// the same value as the lower bound of the gap, so comparing these is
// comparing every level. Returns whether a visit returned true. Nothing is
// allocated: bound checks run at every violated weak constraint.
template <class VISIT>
bool walkCostChangePoints(COST const& a, COST const& b, long extra, VISIT&& visit);

// Three-way comparison from the highest level down, unsigned per level; a
// level one cost lacks counts as 0 there.
int compareCost(COST const& a, COST const& b);

// The next index below `k` at which the value of `c` may change, or -1; with
// k = -1 the highest such index. An index changes value at the top level, at
// every stored level and just below each of them.
long nextCostChangePoint(COST const& c, long k);

// Reads the levels of one cost at falling indices, each read a step along
// its stored levels instead of a lookup: what the walk below visits.
class COST_READER {
public:
    explicit COST_READER(COST const& cost) : cost_(cost), at_(cost.stored().rbegin()) {}
    // The value at index k, 0 beyond the cost's levels; k falls from call to call.
    unsigned operator()(std::size_t k) {
        if (k >= cost_.count()) return 0u;
        auto const end = cost_.stored().rend();
        while (at_ != end && at_->first > k) ++at_;
        return static_cast<unsigned>(at_ != end && at_->first == k ? at_->second : cost_.fill());
    }

private:
    COST const& cost_;
    COST::STORED::const_reverse_iterator at_;  // the highest stored level not above the last read
};

template <class VISIT>
bool walkCostChangePoints(COST const& a, COST const& b, long extra, VISIT&& visit) {
    // A few levels are cheaper to visit one by one than to search for the
    // points; visiting more than the points changes no comparison.
    long const top = std::max({static_cast<long>(a.count()), static_cast<long>(b.count()), extra + 1});
    if (top <= 64) {
        for (long k = top - 1; k >= 0; --k)
            if (visit(static_cast<std::size_t>(k))) return true;
        return false;
    }
    auto next = [&](long k) {
        long point = std::max(nextCostChangePoint(a, k), nextCostChangePoint(b, k));
        if (extra >= 0) {
            long fromExtra = k < 0 ? extra : (k == extra ? extra - 1 : (extra < k ? extra : -1));
            point = std::max(point, fromExtra);
        }
        return point;
    };
    for (long k = next(-1); k >= 0; k = next(k))
        if (visit(static_cast<std::size_t>(k))) return true;
    return false;
}

// Where a cost first differs from a bound, from the highest level down, and
// what that decides: a weak constraint's weight added to the cost exceeds
// the bound or not, read off the gap and the one level the weight changes.
// Many weights are checked against one cost and bound, so the costs are
// walked once, not at every check. Both costs must outlive the gap and
// stay unchanged.
class COST_GAP {
public:
    // No levels at all: every weight exceeds.
    COST_GAP() = default;
    COST_GAP(COST const& cost, COST const& bound);
    // The cost with `weight` added at `level` (1-based; a level beyond both
    // costs adds nothing) is above the bound, or equal to it with
    // `equalExceeds`.
    bool exceeds(unsigned level, int weight, bool equalExceeds) const;

private:
    COST const* bound_ = nullptr;
    std::size_t top_ = 0;        // the number of levels compared
    long index_ = -1;            // the highest index at which cost and bound differ, or -1
    bool above_ = false;         // the cost is the greater there
    unsigned costAt_ = 0;        // the cost's value at `index_`
    unsigned boundAt_ = 0;       // the bound's value at `index_`
    unsigned highestAbove_ = 0;  // the highest value above `index_`, where both agree
    // The next difference below `index_`: it decides when a weight at
    // `index_` closes the gap exactly.
    long nextIndex_ = -1;
    bool nextAbove_ = false;
};
