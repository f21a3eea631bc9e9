#pragma once
// Storage that grows in fixed chunks: appending never moves what is there,
// so growth neither copies nor holds the old and the new storage at once
// (a doubling vector briefly needs three times its contents).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

template <class T, unsigned SHIFT = 12>
class CHUNKED_POOL {
public:
    static constexpr std::uint32_t CHUNK = std::uint32_t{1} << SHIFT;

    T& operator[](std::uint32_t i) { return chunks_[i >> SHIFT][i & (CHUNK - 1)]; }
    T const& operator[](std::uint32_t i) const { return chunks_[i >> SHIFT][i & (CHUNK - 1)]; }
    std::uint32_t size() const { return size_; }

    // Appends `n` copies of `fill`; returns the index of the first.
    std::uint32_t append(std::uint32_t n, T const& fill) {
        std::uint32_t first = size_;
        for (std::uint32_t k = 0; k < n; ++k) {
            if ((size_ & (CHUNK - 1)) == 0 && (size_ >> SHIFT) == chunks_.size())
                // Not cleared first: every entry is written as it is appended.
                chunks_.push_back(std::make_unique_for_overwrite<T[]>(CHUNK));
            (*this)[size_++] = fill;
        }
        return first;
    }

    // Empties the pool; the chunks stay for reuse.
    void clear() { size_ = 0; }
    // Empties the pool and releases its chunks.
    void release() {
        std::vector<std::unique_ptr<T[]>>().swap(chunks_);
        size_ = 0;
    }

private:
    std::vector<std::unique_ptr<T[]>> chunks_;
    std::uint32_t size_ = 0;
};
