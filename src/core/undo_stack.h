#pragma once
// The undo trail of the model generator: (address, old value) pairs grouped
// by search level. Every change made during a level is on the trail before
// the level closes; undoing to a level writes the old values back, newest
// first, and drops the markers of all levels above it.
//
// Propagation pushes an entry for nearly every counter it changes, so the
// push that finds its level already open is kept small enough to inline;
// opening levels is the rare case and stays out of line. Each level's marker
// position is remembered, so an undo knows where to stop without counting
// markers on the way down.
#include <cstddef>
#include <vector>

template <class T>
class STACK {
public:
    // Packed: the trail holds an entry for every change along the search
    // path, and padding after a narrow value would take up to 6 of 16 bytes.
    // Read the fields by value; a reference to one may be misaligned.
    struct [[gnu::packed]] ELEMENT {
        T* address;  // where the value was; null in a level marker
        T value;     // the old value, or in a marker the level it opens
    };

    std::vector<ELEMENT> items;  // the trail, oldest first
    int level = -1;              // highest level whose marker has been pushed

    // Records the current value at `address` at search level `lvl`, opening
    // the levels up to `lvl` first.
    void push(unsigned lvl, T* address) {
        if (static_cast<long long>(lvl) > level) [[unlikely]]
            openLevels(lvl);
        items.push_back(ELEMENT{address, *address});
    }

    // Restores everything recorded above level `c` and closes those levels;
    // nothing happens when `c` is not below `level`. Markers are found by
    // position rather than matched by value, so a narrow T cannot confuse
    // levels.
    void undo(int c) {
        if (c >= level) return;
        if (c < -1) c = -1;
        std::size_t cut = markers_[static_cast<std::size_t>(c + 1)];
        ELEMENT const* first = items.data() + cut;
        for (ELEMENT const* p = items.data() + items.size(); p != first;) {
            --p;
            if (p->address) *p->address = p->value;
        }
        items.resize(cut);
        markers_.resize(static_cast<std::size_t>(c + 1));
        level = c;
    }

    // Empty, no level open.
    void clear() {
        items.clear();
        markers_.clear();
        level = -1;
    }

    void reserve(std::size_t n) { items.reserve(n); }
    bool empty() const { return items.empty(); }

private:
    // Pushes the markers of the levels above `level` up to `lvl`.
    [[gnu::noinline]] void openLevels(unsigned lvl) {
        // `level` may have been reset from outside together with `items`.
        markers_.resize(static_cast<std::size_t>(level + 1));
        while (level < static_cast<long long>(lvl)) {
            ++level;
            markers_.push_back(items.size());
            items.push_back(ELEMENT{nullptr, static_cast<T>(level)});
        }
    }

    std::vector<std::size_t> markers_;  // per open level, the position of its marker in `items`
};
