/*
 * Defines the ground-atom sizes, which start at 0, the byte order of atom sets, and the per-level
 * undo of an interpretation.
 */
#include "core/ground_interpretation.h"

unsigned GATOMSET::SIZE = 0;
unsigned GINTERPRET::SIZE = 0;

void ResetGroundSizes() { GATOMSET::SIZE = GINTERPRET::SIZE = 0; }

bool operator<(GATOMSET const& a, GATOMSET const& b) {
    std::size_t common = std::min(a.bytes_.size(), b.bytes_.size());
    for (std::size_t i = 0; i < common; ++i) {
        // Bytes compare as signed, so a byte of 200 counts as -56 and orders before a byte of 1.
        auto x = static_cast<signed char>(a.bytes_[i]);
        auto y = static_cast<signed char>(b.bytes_[i]);
        if (x != y) return x < y;
    }
    return a.bytes_.size() < b.bytes_.size();
}

void GINTERPRET::openLevel() {
    trail.emplace_back(-1, TV_UNDEFINED);
    costTrail.emplace_back(-1, 0u);
}

void GINTERPRET::undoLevel() {
    // Values are written back newest first down to the level's marker; the
    // count of must-be-true atoms follows each write.
    std::size_t k = trail.size();
    while (k > 0) {
        auto [atom, old] = trail[--k];
        if (atom < 0) break;
        std::int32_t& value = values[static_cast<std::size_t>(atom)];
        // Undoing must-be-true back to undefined subtracts one, and undoing true back to
        // must-be-true adds one.
        mustBeTrueCount += static_cast<std::int32_t>(old == TV_MUST_BE_TRUE) - static_cast<std::int32_t>(value == TV_MUST_BE_TRUE);
        value = old;
    }
    trail.resize(k);
    while (!costTrail.empty()) {
        auto [level, old] = costTrail.back();
        costTrail.pop_back();
        if (level < 0) break;
        // Level L is stored at index L - 1; a level of 0, or one beyond the cost's count, is
        // skipped.
        if (level >= 1 && static_cast<unsigned>(level) <= cost.count()) cost[static_cast<std::size_t>(level) - 1] = static_cast<int>(old);
    }
}
