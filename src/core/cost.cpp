#include "core/cost.h"

#include <algorithm>
#include <iterator>

void COST::resize(unsigned levels, int fill) {
    stored_.eraseFrom(find(levels));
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

COST_GAP::COST_GAP(COST const& cost, COST const& bound)
    : bound_(&bound), top_(std::max<std::size_t>(cost.count(), bound.count())) {
    COST_READER readCost(cost), readBound(bound);
    // Every level lies between two visited ones and holds the value of the
    // lower: the highest value above the gap is among the visited.
    walkCostChangePoints(cost, bound, -1, [&](std::size_t k) {
        unsigned x = readCost(k);
        unsigned y = readBound(k);
        if (x == y) {
            if (index_ < 0) highestAbove_ = std::max(highestAbove_, x);
            return false;
        }
        if (index_ < 0) {
            index_ = static_cast<long>(k);
            above_ = x > y;
            costAt_ = x;
            boundAt_ = y;
            return false;
        }
        nextIndex_ = static_cast<long>(k);
        nextAbove_ = x > y;
        return true;
    });
}

bool COST_GAP::exceeds(unsigned level, int weight, bool equalExceeds) const {
    if (bound_ == nullptr) return true;
    bool const belowDecides = index_ >= 0 ? above_ : equalExceeds;
    if (level < 1 || level > top_) return belowDecides;
    auto const k = static_cast<long>(level) - 1;
    if (k < index_) return above_;  // the levels above the weight's differ already
    if (k == index_) {
        auto x = static_cast<unsigned>(addWeight(static_cast<int>(costAt_), weight));
        if (x != boundAt_) return x > boundAt_;
        // The weight closes the gap: the next difference below decides.
        return nextIndex_ >= 0 ? nextAbove_ : equalExceeds;
    }
    // Above the gap cost and bound agree on a value y. Unless the sum
    // saturates, y + weight exceeds it by the weight; saturated it may fall
    // below "no bound" even for a weight of 0.
    auto const w = std::uint64_t{static_cast<std::uint32_t>(weight)};
    if (highestAbove_ + w < 0xFFFFFFFFu) return w > 0 || belowDecides;
    auto const at = static_cast<std::size_t>(k);
    unsigned y = at < bound_->count() ? static_cast<unsigned>((*bound_)[at]) : 0u;
    auto x = static_cast<unsigned>(addWeight(static_cast<int>(y), weight));
    return x != y ? x > y : belowDecides;
}
