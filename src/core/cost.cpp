#include "core/cost.h"

#include <algorithm>
#include <functional>

void COST::resize(unsigned levels, int fill) {
    stored_.erase(stored_.lower_bound(levels), stored_.end());
    if (fill != fill_ && levels > levels_) {
        if (levels_ == 0) {
            stored_.clear();
            fill_ = fill;
        } else {
            // The old levels keep the old fill: store them before the fill changes.
            for (unsigned k = 0; k < levels_; ++k) stored_.try_emplace(k, fill_);
            fill_ = fill;
        }
    }
    levels_ = levels;
}

std::vector<unsigned> costChangePoints(COST const& a, COST const& b, long extra) {
    std::vector<unsigned> points;
    auto add = [&points](unsigned p) {
        points.push_back(p);
        if (p > 0) points.push_back(p - 1);
    };
    for (COST const* c : {&a, &b}) {
        if (c->count() > 0) add(c->count() - 1);
        for (auto const& [k, v] : c->stored())
            if (k < c->count()) add(k);
    }
    if (extra >= 0) add(static_cast<unsigned>(extra));
    std::sort(points.begin(), points.end(), std::greater<>());
    points.erase(std::unique(points.begin(), points.end()), points.end());
    return points;
}

int compareCost(COST const& a, COST const& b) {
    for (unsigned k : costChangePoints(a, b)) {
        unsigned x = k < a.count() ? static_cast<unsigned>(a[k]) : 0u;
        unsigned y = k < b.count() ? static_cast<unsigned>(b[k]) : 0u;
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}
