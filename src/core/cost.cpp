#include "core/cost.h"

#include <algorithm>
#include <iterator>

void COST::resize(unsigned levels, int fill) {
    stored_.erase(find(levels), stored_.end());
    if (fill != fill_ && levels > levels_) {
        if (levels_ == 0) {
            stored_.clear();
            fill_ = fill;
        } else {
            // The old levels keep the old fill: store them before the fill changes.
            for (unsigned k = 0; k < levels_; ++k) (*this)[k];
            fill_ = fill;
        }
    }
    levels_ = levels;
}

long nextCostChangePoint(COST const& c, long k) {
    long const top = static_cast<long>(c.count()) - 1;
    if (top < 0) return -1;
    if (k < 0) return top;
    auto const& stored = c.stored();
    auto byIndex = [](auto const& entry, unsigned key) { return entry.first < key; };
    // At a point of its own the value may change just below it.
    if (k == top) return k - 1;
    if (k < top) {
        auto it = std::lower_bound(stored.begin(), stored.end(), static_cast<unsigned>(k), byIndex);
        if (it != stored.end() && it->first == static_cast<unsigned>(k)) return k - 1;
    }
    // Otherwise at the top level or the highest stored level below k.
    long point = top < k ? top : -1;
    auto it = std::lower_bound(stored.begin(), stored.end(), static_cast<unsigned>(std::min(k, top + 1)), byIndex);
    if (it != stored.begin()) point = std::max(point, static_cast<long>(std::prev(it)->first));
    return point;
}

int compareCost(COST const& a, COST const& b) {
    int order = 0;
    COST_READER readA(a), readB(b);
    walkCostChangePoints(a, b, -1, [&](std::size_t k) {
        unsigned x = readA(k);
        unsigned y = readB(k);
        if (x != y) order = x < y ? -1 : 1;
        return x != y;
    });
    return order;
}
