#include "core/cost.h"

int compareCost(COST const& a, COST const& b) {
    std::size_t levels = a.values.size() > b.values.size() ? a.values.size() : b.values.size();
    for (std::size_t k = levels; k-- > 0;) {
        unsigned x = k < a.values.size() ? static_cast<unsigned>(a.values[k]) : 0u;
        unsigned y = k < b.values.size() ? static_cast<unsigned>(b.values[k]) : 0u;
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}
