#pragma once
// Memory for the big containers of atoms: the nodes of the atom sets and of
// the ground-atom table, and the flat hash tables beside them.
//
// Grounding makes millions of equal-sized nodes and keeps almost all of them
// to the end of the run. Taking them from pools of 2 MiB chunks saves the
// allocator's per-node header and search, and lets the chunks be backed by
// huge pages, so that touching fresh memory costs one page fault per 2 MiB
// instead of one per 4 KiB. A node given back is reused by the next node of
// its size; chunks are never returned (the process ends with the run).
//
// Builds with AddressSanitizer use the ordinary allocator instead, so that
// every node stays checked on its own.
#include <cstddef>
#include <memory>

#if defined(__SANITIZE_ADDRESS__)
#define KALDRO_PLAIN_ALLOCATION 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KALDRO_PLAIN_ALLOCATION 1
#endif
#endif

// A block of at least `bytes` bytes, aligned to 2 MiB and advised to use
// huge pages; freed with `FreeLargeBlock` and the same size.
void* AllocateLargeBlock(std::size_t bytes);
// The bytes such a block really takes: `bytes` rounded up to whole 2 MiB.
std::size_t LargeBlockBytes(std::size_t bytes);
void FreeLargeBlock(void* block, std::size_t bytes);

// Fixed-size blocks of one size, cut from 2 MiB chunks; a free list holds
// the blocks given back.
class NODE_POOL {
public:
    explicit NODE_POOL(std::size_t size) : size_(size) {}
    void* take();
    void give(void* block);

private:
    void refill();

    std::size_t size_;        // bytes per block, a multiple of 8
    void* free_ = nullptr;    // blocks given back, linked through their first word
    char* next_ = nullptr;    // the next unused block of the current chunk
    char* end_ = nullptr;     // the end of the current chunk
};

template <std::size_t SIZE>
NODE_POOL& NodePool() {
    static NODE_POOL& pool = *new NODE_POOL(SIZE);  // never destroyed: its chunks outlive every container
    return pool;
}

// Allocator of the node-based containers of atoms: single nodes come from
// the pool of their size, anything else (bucket arrays) from the ordinary
// allocator. All instances are interchangeable, so nodes may move between
// containers.
template <class T>
struct ATOM_NODE_ALLOCATOR {
    using value_type = T;

    ATOM_NODE_ALLOCATOR() = default;
    template <class U>
    ATOM_NODE_ALLOCATOR(ATOM_NODE_ALLOCATOR<U> const&) {}

    T* allocate(std::size_t n) {
#ifndef KALDRO_PLAIN_ALLOCATION
        if (n == 1 && alignof(T) <= 8) return static_cast<T*>(NodePool<(sizeof(T) + 7) / 8 * 8>().take());
#endif
        return std::allocator<T>().allocate(n);
    }
    void deallocate(T* p, std::size_t n) {
#ifndef KALDRO_PLAIN_ALLOCATION
        if (n == 1 && alignof(T) <= 8) return NodePool<(sizeof(T) + 7) / 8 * 8>().give(p);
#endif
        std::allocator<T>().deallocate(p, n);
    }

    friend bool operator==(ATOM_NODE_ALLOCATOR const&, ATOM_NODE_ALLOCATOR const&) { return true; }
};

// Allocator of the flat hash tables: arrays of a megabyte or more are large
// blocks (huge pages), smaller ones ordinary memory.
template <class T>
struct LARGE_TABLE_ALLOCATOR {
    using value_type = T;
    static constexpr std::size_t LARGE = std::size_t{1} << 20;

    // The most elements an array of at least `n` may hold in the memory it
    // takes anyway (large blocks are whole huge pages).
    static std::size_t roomFor(std::size_t n) {
#ifndef KALDRO_PLAIN_ALLOCATION
        if (n * sizeof(T) >= LARGE) return LargeBlockBytes(n * sizeof(T)) / sizeof(T);
#endif
        return n;
    }

    LARGE_TABLE_ALLOCATOR() = default;
    template <class U>
    LARGE_TABLE_ALLOCATOR(LARGE_TABLE_ALLOCATOR<U> const&) {}

    T* allocate(std::size_t n) {
#ifndef KALDRO_PLAIN_ALLOCATION
        if (n * sizeof(T) >= LARGE) return static_cast<T*>(AllocateLargeBlock(n * sizeof(T)));
#endif
        return std::allocator<T>().allocate(n);
    }
    void deallocate(T* p, std::size_t n) {
#ifndef KALDRO_PLAIN_ALLOCATION
        if (n * sizeof(T) >= LARGE) return FreeLargeBlock(p, n * sizeof(T));
#endif
        std::allocator<T>().deallocate(p, n);
    }

    friend bool operator==(LARGE_TABLE_ALLOCATOR const&, LARGE_TABLE_ALLOCATOR const&) { return true; }
};
