#pragma once
// Memory for the nodes of the ground-atom table (the atom sets have their
// own arena: atom_node_arena.h; the flat hash tables: zeroed_table.h).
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
// huge pages; never freed (pool chunks last as long as the run).
void* AllocateLargeBlock(std::size_t bytes);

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
