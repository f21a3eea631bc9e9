/*
 * Cuts fixed-size blocks from 2 MiB chunks; take() prefers a block from the free list that give()
 * builds, and refill() starts a new chunk.
 */
#include "core/atom_set_memory.h"

#include <cstdlib>
#include <new>

#include <sys/mman.h>

namespace {

constexpr std::size_t CHUNK = std::size_t{2} << 20;  // one huge page

}  // namespace

void* AllocateLargeBlock(std::size_t bytes) {
    std::size_t size = (bytes + CHUNK - 1) / CHUNK * CHUNK;
    void* block = std::aligned_alloc(CHUNK, size);
    if (!block) throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
    madvise(block, size, MADV_HUGEPAGE);  // only advice: without huge pages the block works all the same
#endif
    return block;
}

void* NODE_POOL::take() {
    if (free_) {
        void* block = free_;
        free_ = *static_cast<void**>(block);
        return block;
    }
    if (next_ == end_) refill();
    void* block = next_;
    next_ += size_;
    return block;
}

void NODE_POOL::give(void* block) {
    *static_cast<void**>(block) = free_;
    free_ = block;
}

void NODE_POOL::refill() {
    next_ = static_cast<char*>(AllocateLargeBlock(CHUNK));
    // The end stops after the last whole block so next_ meets end_ exactly: 24-byte blocks fit
    // 87381 times in 2097152 bytes, leaving 8 bytes unused.
    end_ = next_ + CHUNK / size_ * size_;
}
