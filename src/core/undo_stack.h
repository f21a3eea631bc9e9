#pragma once
// The undo trail of the model generator: (address, old value) pairs grouped
// by search level. Every change made during a level is on the trail before
// the level closes; undoing to a level writes the old values back, newest
// first, and drops the markers of all levels above it.
#include <cstddef>
#include <vector>

template <class T>
class STACK {
public:
    struct ELEMENT {
        T* address;  // where the value was; null in a level marker
        T value;     // the old value, or in a marker the level it opens
    };

    std::vector<ELEMENT> items;  // the trail, oldest first
    int level = -1;              // highest level whose marker has been pushed

    // Records the current value at `address` at search level `lvl`, opening
    // the levels up to `lvl` first.
    void push(unsigned lvl, T* address) {
        while (level < static_cast<long long>(lvl)) {
            ++level;
            items.push_back(ELEMENT{nullptr, static_cast<T>(level)});
        }
        items.push_back(ELEMENT{address, *address});
    }

    // Restores everything recorded above level `c` and closes those levels;
    // nothing happens when `c` is not below `level`. Markers are counted
    // rather than matched by value, so a narrow T cannot confuse levels.
    void undo(int c) {
        if (c >= level) return;
        if (c < -1) c = -1;
        int markers = level - c;
        while (markers > 0 && !items.empty()) {
            ELEMENT const& last = items.back();
            if (last.address) {
                *last.address = last.value;
            } else {
                --markers;
            }
            items.pop_back();
        }
        level = c;
    }

    void reserve(std::size_t n) { items.reserve(n); }
    bool empty() const { return items.empty(); }
};
