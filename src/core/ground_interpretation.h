#pragma once
// Flat per-ground-atom arrays of the model generator and the model checker,
// indexed by ground-atom number. Their length is fixed when they are made:
// the number of ground atoms (`SIZE`, set by the driver after grounding).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "core/cost.h"
#include "core/gatom.h"

// One byte per ground atom: a membership flag or a small mark of its user.
class GATOMSET {
public:
    static unsigned SIZE;  // number of ground atoms, set after grounding

    // SIZE zero bytes. A copy has the length of its original, so a set made
    // before SIZE changed is never read or written beyond its own bytes.
    GATOMSET() : bytes_(SIZE, 0) {}

    unsigned char& operator[](std::size_t i) { return bytes_[i]; }
    unsigned char operator[](std::size_t i) const { return bytes_[i]; }

    bool contains(GATOM atom) const { return bytes_[atom.index] != 0; }
    void add(GATOM atom) { bytes_[atom.index] = 1; }
    void remove(GATOM atom) { bytes_[atom.index] = 0; }
    void clear() { std::fill(bytes_.begin(), bytes_.end(), 0); }

    std::size_t size() const { return bytes_.size(); }
    unsigned char* data() { return bytes_.data(); }
    unsigned char const* data() const { return bytes_.data(); }

    // Byte by byte from byte 0, as signed bytes; the first difference
    // decides; a shorter set that is a prefix of a longer one is smaller.
    friend bool operator<(GATOMSET const& a, GATOMSET const& b);
    friend bool operator==(GATOMSET const& a, GATOMSET const& b) { return a.bytes_ == b.bytes_; }

private:
    std::vector<unsigned char> bytes_;  // byte i: the mark of ground atom i
};

// Truth values, one bit each so that sets of values test with one mask.
enum TruthValue : std::int32_t {
    TV_UNDEFINED = 0,            // not decided
    TV_FALSE = 1,                // false
    TV_MUST_BE_TRUE = 2,         // must be true, not yet supported
    TV_TRUE_FROM_MBT = 4,        // true, reached from must-be-true
    TV_TRUE_FROM_UNDEFINED = 8   // true, reached directly from undefined
};

// A ground interpretation: one truth value per ground atom, the undo trails
// of values and costs, and the current cost. Each trail holds the marker
// (-1, 0) at the start of every search level.
class GINTERPRET {
public:
    static unsigned SIZE;  // number of ground atoms, set after grounding

    // SIZE undefined atoms, no trails, a zero cost of `levels` levels.
    explicit GINTERPRET(unsigned levels = 0) : values(SIZE, TV_UNDEFINED), cost(levels) {}

    std::vector<std::int32_t> values;                 // truth value per ground-atom number
    std::int32_t mustBeTrueCount = 0;                 // atoms whose value is must-be-true
    bool trailing = false;                            // changes are recorded on the trails
    std::vector<std::pair<std::int32_t, TruthValue>> trail;  // (atom, old value); (-1, 0) opens a level
    std::vector<std::pair<std::int32_t, unsigned>> costTrail;  // (level, old cost); (-1, 0) opens a level
    COST cost;                                        // current cost per weak-constraint level

    TruthValue getValue(GATOM a) const { return static_cast<TruthValue>(values[a.index]); }
    bool isUndefined(GATOM a) const { return values[a.index] == TV_UNDEFINED; }
    bool isFalse(GATOM a) const { return values[a.index] == TV_FALSE; }
    bool isMustBeTrue(GATOM a) const { return values[a.index] == TV_MUST_BE_TRUE; }
    bool isTrue(GATOM a) const { return values[a.index] > TV_MUST_BE_TRUE + 1; }
    bool isTrueOrMustBeTrue(GATOM a) const { return isTrue(a) || isMustBeTrue(a); }

    // Writes `v` for `a`, first recording (a, old value) when trailing, and
    // keeps `mustBeTrueCount` (an atom entering must-be-true counts, one
    // leaving it stops counting). Inline: propagation assigns in its inner
    // loops.
    void setValue(GATOM a, TruthValue v) {
        std::int32_t& value = values[a.index];
        if (trailing) trail.emplace_back(static_cast<std::int32_t>(a.index), static_cast<TruthValue>(value));
        mustBeTrueCount += static_cast<std::int32_t>(v == TV_MUST_BE_TRUE) - static_cast<std::int32_t>(value == TV_MUST_BE_TRUE);
        value = v;
    }

    // Pushes the level marker on both trails.
    void openLevel();

    // Pops both trails down to and including their last markers, writing
    // every old value and cost back (newest first) and keeping
    // `mustBeTrueCount`. An undo restores exactly the state at `openLevel`.
    void undoLevel();
};

// Both sizes back to 0, as before grounding.
void ResetGroundSizes();
