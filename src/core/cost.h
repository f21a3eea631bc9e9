#pragma once
// The cost of a model: one integer per weak-constraint level, level k at
// index k - 1, weights in thousandths. Costs compare level by level from the
// highest level down, each value taken as unsigned 32-bit, so a level with
// all bits set (-1) stands for "no bound" and is above every cost.
#include <cstddef>
#include <vector>

class COST {
public:
    COST() = default;
    explicit COST(unsigned levels) : values(levels, 0) {}

    std::vector<int> values;  // element k: the cost at level k + 1

    unsigned count() const { return static_cast<unsigned>(values.size()); }  // number of levels
    int& operator[](std::size_t k) { return values[k]; }
    int operator[](std::size_t k) const { return values[k]; }
};

// Three-way comparison from the highest level down, unsigned per level; a
// level one cost lacks counts as 0 there.
int compareCost(COST const& a, COST const& b);
