#include "core/ground_interpretation.h"

unsigned GATOMSET::SIZE = 0;
unsigned GINTERPRET::SIZE = 0;

void ResetGroundSizes() { GATOMSET::SIZE = GINTERPRET::SIZE = 0; }

bool operator<(GATOMSET const& a, GATOMSET const& b) {
    std::size_t common = std::min(a.bytes_.size(), b.bytes_.size());
    for (std::size_t i = 0; i < common; ++i) {
        auto x = static_cast<signed char>(a.bytes_[i]);
        auto y = static_cast<signed char>(b.bytes_[i]);
        if (x != y) return x < y;
    }
    return a.bytes_.size() < b.bytes_.size();
}

void GINTERPRET::setValue(GATOM a, TruthValue v) {
    std::int32_t& value = values[a.index];
    if (trailing) trail.emplace_back(static_cast<std::int32_t>(a.index), static_cast<TruthValue>(value));
    if (value == TV_MUST_BE_TRUE && v != TV_MUST_BE_TRUE) --mustBeTrueCount;
    if (value != TV_MUST_BE_TRUE && v == TV_MUST_BE_TRUE) ++mustBeTrueCount;
    value = v;
}

void GINTERPRET::openLevel() {
    trail.emplace_back(-1, TV_UNDEFINED);
    costTrail.emplace_back(-1, 0u);
}

void GINTERPRET::undoLevel() {
    while (!trail.empty()) {
        auto [atom, old] = trail.back();
        trail.pop_back();
        if (atom < 0) break;
        std::int32_t& value = values[static_cast<std::size_t>(atom)];
        if (value == TV_MUST_BE_TRUE && old != TV_MUST_BE_TRUE) --mustBeTrueCount;
        if (value != TV_MUST_BE_TRUE && old == TV_MUST_BE_TRUE) ++mustBeTrueCount;
        value = old;
    }
    while (!costTrail.empty()) {
        auto [level, old] = costTrail.back();
        costTrail.pop_back();
        if (level < 0) break;
        if (level >= 1 && static_cast<unsigned>(level) <= cost.count()) cost[static_cast<std::size_t>(level) - 1] = static_cast<int>(old);
    }
}
