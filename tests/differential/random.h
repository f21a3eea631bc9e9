// The differential test's own pseudo-random numbers (SplitMix64), so that a
// seed means the same program and the same options with every standard
// library.
#pragma once

#include <cstdint>
#include <vector>

namespace difftest {

class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x1234567ull) {}
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    int below(int n) { return n <= 0 ? 0 : static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
    bool chance(int percent) { return below(100) < percent; }
    template <class T> T const& pick(std::vector<T> const& items) { return items[below(static_cast<int>(items.size()))]; }

private:
    std::uint64_t state_;
};

} // namespace difftest
