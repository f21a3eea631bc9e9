#pragma once
// A fixed-size array of records that starts as all zero bytes, for the big
// open-addressing tables of the grounder.
//
// A table of a megabyte or more is mapped straight from the system, whose
// fresh pages are zero already: making it writes nothing, and a page takes
// memory only once a record on it is written. A rehash reads the old table
// front to back and writes the new one in nearly the same order (a
// record's place grows with its hash), so `releaseBelow` can give back the
// pages already read: the old and the new table are never both whole in
// memory. Builds with AddressSanitizer take every table from calloc.
#include <cstddef>
#include <type_traits>
#include <utility>

#include "core/atom_set_memory.h"  // KALDRO_PLAIN_ALLOCATION

// Raw zeroed blocks of whole huge pages, mapped from the system.
std::size_t ZeroedBlockBytes(std::size_t bytes);         // `bytes` rounded up to whole 2 MiB
void* MapZeroedBlock(std::size_t bytes);                 // `bytes` from ZeroedBlockBytes
void UnmapZeroedBlock(void* block, std::size_t bytes);
void ReleaseZeroedPages(void* from, std::size_t bytes);  // whole 2 MiB pages; they read as zero after
// Smaller zeroed tables, from the ordinary allocator.
void* CallocZeroedTable(std::size_t count, std::size_t size);
void FreeZeroedTable(void* table);

template <class T>
class ZEROED_TABLE {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

public:
    static constexpr std::size_t MAPPED = std::size_t{1} << 20;  // tables this big are mapped

    // The most records a table of at least `n` may hold in the memory it
    // takes anyway (a mapped table is whole huge pages).
    static std::size_t roomFor(std::size_t n) {
#ifndef KALDRO_PLAIN_ALLOCATION
        if (n * sizeof(T) >= MAPPED) return ZeroedBlockBytes(n * sizeof(T)) / sizeof(T);
#endif
        return n;
    }

    ZEROED_TABLE() = default;
    explicit ZEROED_TABLE(std::size_t count) : count_(count), bytes_(count * sizeof(T)) {
        if (count == 0) return;
#ifndef KALDRO_PLAIN_ALLOCATION
        if (bytes_ >= MAPPED) {
            bytes_ = ZeroedBlockBytes(bytes_);
            data_ = static_cast<T*>(MapZeroedBlock(bytes_));
            mapped_ = true;
            return;
        }
#endif
        data_ = static_cast<T*>(CallocZeroedTable(count, sizeof(T)));
    }
    ZEROED_TABLE(ZEROED_TABLE&& other) noexcept { swap(other); }
    ZEROED_TABLE& operator=(ZEROED_TABLE&& other) noexcept {
        ZEROED_TABLE gone(std::move(*this));
        swap(other);
        return *this;
    }
    ZEROED_TABLE(ZEROED_TABLE const&) = delete;
    ZEROED_TABLE& operator=(ZEROED_TABLE const&) = delete;
    ~ZEROED_TABLE();

    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    T& operator[](std::size_t i) { return data_[i]; }
    T const& operator[](std::size_t i) const { return data_[i]; }
    T* begin() { return data_; }
    T* end() { return data_ + count_; }
    T const* begin() const { return data_; }
    T const* end() const { return data_ + count_; }

    // Gives back the memory of the whole pages that lie below record
    // `index`. Those records must not be read or written again.
    void releaseBelow(std::size_t index) {
        if (!mapped_) return;
        std::size_t const end = index * sizeof(T) / HUGE_PAGE * HUGE_PAGE;
        if (end <= released_) return;
        ReleaseZeroedPages(reinterpret_cast<char*>(data_) + released_, end - released_);
        released_ = end;
    }

private:
    static constexpr std::size_t HUGE_PAGE = std::size_t{2} << 20;

    void swap(ZEROED_TABLE& other) noexcept {
        std::swap(data_, other.data_);
        std::swap(count_, other.count_);
        std::swap(bytes_, other.bytes_);
        std::swap(mapped_, other.mapped_);
        std::swap(released_, other.released_);
    }

    T* data_ = nullptr;
    std::size_t count_ = 0;     // records
    std::size_t bytes_ = 0;     // bytes mapped (whole huge pages) or allocated
    bool mapped_ = false;       // from MapZeroedBlock, else from calloc
    std::size_t released_ = 0;  // bytes from the start given back by releaseBelow
};

template <class T>
ZEROED_TABLE<T>::~ZEROED_TABLE() {
    if (mapped_)
        UnmapZeroedBlock(data_, bytes_);
    else
        FreeZeroedTable(data_);
}
