// Stored lookahead results: counts that fit a byte and counts that do not
// come back as stored, whichever way a result changes between the two,
// and a slot given back is not shared by two results.
#include <gtest/gtest.h>

#include <limits>

#include "generator/lookahead_results.h"

namespace {

using Counts = int[LOOKAHEAD_RESULTS::COUNTS];

void expectHolds(LOOKAHEAD_RESULTS const& results, std::uint32_t id, Counts const& counts, bool failed) {
    Counts loaded;
    bool loadedFailed = !failed;
    results.load(id, loaded, loadedFailed);
    EXPECT_EQ(loadedFailed, failed) << "result " << id;
    for (std::size_t k = 0; k < LOOKAHEAD_RESULTS::COUNTS; ++k) EXPECT_EQ(loaded[k], counts[k]) << "result " << id;
}

TEST(LookaheadResults, NarrowAndWideCountsComeBackAsStored) {
    LOOKAHEAD_RESULTS results;
    std::uint32_t first = results.append(3);
    Counts zero{};
    expectHolds(results, first + 1, zero, false);  // appended results hold nothing

    Counts narrow{0, 1, -1, 127, -128, 5, 6, 7, 8, 9, 10, 11};
    Counts wide{128, 0, -129, 70000, 1, 2, 3, 4, 5, 6, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()};
    Counts wider{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 300};
    results.store(first, narrow, true);
    results.store(first + 1, wide, false);
    expectHolds(results, first, narrow, true);
    expectHolds(results, first + 1, wide, false);

    // Wide to wide keeps the slot; wide to narrow gives it back, and the
    // next wide result takes it without disturbing the others.
    results.store(first + 1, wider, true);
    expectHolds(results, first + 1, wider, true);
    results.store(first + 1, narrow, false);
    results.store(first + 2, wide, true);
    results.store(first, wider, false);
    expectHolds(results, first, wider, false);
    expectHolds(results, first + 1, narrow, false);
    expectHolds(results, first + 2, wide, true);

    // Cleared, the storage starts afresh.
    results.clear();
    EXPECT_EQ(results.size(), 0u);
    std::uint32_t again = results.append(3);
    EXPECT_EQ(again, 0u);
    results.store(again + 2, wider, false);
    expectHolds(results, again + 2, wider, false);
}

}  // namespace
