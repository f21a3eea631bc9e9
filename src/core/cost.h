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

// The indices, highest first, at which costs `a` and `b` (and a level
// `extra`, when not -1) must be compared: between two consecutive ones every
// level of both costs holds the same value as the lower bound of the gap, so
// comparing these is comparing every level.
std::vector<unsigned> costChangePoints(COST const& a, COST const& b, long extra = -1);

// Three-way comparison from the highest level down, unsigned per level; a
// level one cost lacks counts as 0 there.
int compareCost(COST const& a, COST const& b);
