#pragma once
// The counts and outcomes of stored lookahead results.
//
// Most lookaheads count little, so a result keeps each count in a byte.
// A lookahead that counts more (one that derives or falsifies a long chain
// of atoms) keeps its counts in full in a side pool, and its bytes name its
// slot there: a long result is kept as well as a short one, and only the
// few long ones pay for the width. A slot stays with its result while the
// result is recorded wide again, and goes back to a free list when it is
// recorded narrow.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "generator/chunked_pool.h"

class LOOKAHEAD_RESULTS {
public:
    static constexpr std::size_t COUNTS = 12;  // counts per result

    std::uint32_t size() const { return compact_.size(); }

    // Appends `n` results that hold nothing yet; returns the first.
    std::uint32_t append(std::uint32_t n) { return compact_.append(n, COMPACT{}); }

    // Result `id` holds `counts` and `failed` from now on.
    void store(std::uint32_t id, int const (&counts)[COUNTS], bool failed) {
        COMPACT& result = compact_[id];
        bool narrow = true;
        for (int count : counts) narrow = narrow && count >= BYTE_MIN && count <= BYTE_MAX;
        std::uint8_t const flags = failed ? FAILED : 0;
        if (narrow) {
            if (result.flags & WIDE) freeWide_.push_back(slotOf(result));
            for (std::size_t k = 0; k < COUNTS; ++k) result.counts[k] = static_cast<std::int8_t>(counts[k]);
            result.flags = flags;
            return;
        }
        std::uint32_t slot;
        if (result.flags & WIDE) {
            slot = slotOf(result);
        } else if (!freeWide_.empty()) {
            slot = freeWide_.back();
            freeWide_.pop_back();
        } else {
            slot = wide_.append(1, WIDE_COUNTS{});
        }
        for (std::size_t k = 0; k < COUNTS; ++k) wide_[slot].counts[k] = counts[k];
        std::memcpy(result.counts, &slot, sizeof slot);
        result.flags = flags | WIDE;
    }

    // The counts and outcome result `id` holds.
    void load(std::uint32_t id, int (&counts)[COUNTS], bool& failed) const {
        COMPACT const& result = compact_[id];
        failed = (result.flags & FAILED) != 0;
        if (result.flags & WIDE) {
            WIDE_COUNTS const& wide = wide_[slotOf(result)];
            for (std::size_t k = 0; k < COUNTS; ++k) counts[k] = wide.counts[k];
        } else {
            for (std::size_t k = 0; k < COUNTS; ++k) counts[k] = result.counts[k];
        }
    }

    // Starts fetching results `id` to `id + 2`, wanted soon.
    void prefetch(std::uint32_t id) const {
        __builtin_prefetch(&compact_[id]);
        __builtin_prefetch(&compact_[id + 2]);
    }

    // Forgets every result; the storage stays for reuse.
    void clear() {
        compact_.clear();
        wide_.clear();
        freeWide_.clear();
    }
    // Forgets every result and releases the storage.
    void release() {
        compact_.release();
        wide_.release();
        std::vector<std::uint32_t>().swap(freeWide_);
    }

private:
    static constexpr int BYTE_MIN = std::numeric_limits<std::int8_t>::min();
    static constexpr int BYTE_MAX = std::numeric_limits<std::int8_t>::max();
    static constexpr std::uint8_t FAILED = 1;  // the assumption led to an inconsistency
    static constexpr std::uint8_t WIDE = 2;    // the counts are in `wide_`, the bytes name the slot

    struct COMPACT {
        std::int8_t counts[COUNTS] = {};  // the counts, or the slot of a wide result
        std::uint8_t flags = 0;           // FAILED and WIDE
    };
    struct WIDE_COUNTS {
        std::int32_t counts[COUNTS];
    };
    static_assert(sizeof(std::uint32_t) <= sizeof(COMPACT::counts));

    static std::uint32_t slotOf(COMPACT const& result) {
        std::uint32_t slot;
        std::memcpy(&slot, result.counts, sizeof slot);
        return slot;
    }

    CHUNKED_POOL<COMPACT> compact_;              // per result
    CHUNKED_POOL<WIDE_COUNTS, 8> wide_;          // the counts of wide results, by slot
    std::vector<std::uint32_t> freeWide_;        // slots no result holds
};
