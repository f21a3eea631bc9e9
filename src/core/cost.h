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
#include <map>
#include <vector>

class COST {
public:
    COST() = default;
    explicit COST(unsigned levels, int fill = 0) : levels_(levels), fill_(fill) {}

    unsigned count() const { return levels_; }  // number of levels
    int fill() const { return fill_; }          // the value of every level not stored
    // The value at index k (k < count()); writing stores the level.
    int& operator[](std::size_t k) { return stored_.try_emplace(static_cast<unsigned>(k), fill_).first->second; }
    int operator[](std::size_t k) const {
        auto it = stored_.find(static_cast<unsigned>(k));
        return it == stored_.end() ? fill_ : it->second;
    }
    // Exactly `levels` levels; those added hold `fill`.
    void resize(unsigned levels, int fill);
    // Every level set to `value`; the number of levels stays.
    void assign(int value) {
        stored_.clear();
        fill_ = value;
    }
    std::map<unsigned, int> const& stored() const { return stored_; }

private:
    unsigned levels_ = 0;
    int fill_ = 0;
    std::map<unsigned, int> stored_;  // index -> value, for the levels set one by one
};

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

template <class VISIT>
bool walkCostChangePoints(COST const& a, COST const& b, long extra, VISIT&& visit) {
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
