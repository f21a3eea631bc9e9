#include "core/zeroed_table.h"

#include <cstdint>
#include <cstdlib>
#include <new>

#include <sys/mman.h>

namespace {

constexpr std::size_t HUGE_PAGE = std::size_t{2} << 20;

}  // namespace

std::size_t ZeroedBlockBytes(std::size_t bytes) { return (bytes + HUGE_PAGE - 1) / HUGE_PAGE * HUGE_PAGE; }

void* MapZeroedBlock(std::size_t bytes) {
    // Mapped one huge page larger, then trimmed to a 2 MiB-aligned block,
    // so that the block can be backed by huge pages.
    std::size_t const span = bytes + HUGE_PAGE;
    void* raw = mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) throw std::bad_alloc();
    auto const start = reinterpret_cast<std::uintptr_t>(raw);
    std::uintptr_t const aligned = (start + HUGE_PAGE - 1) / HUGE_PAGE * HUGE_PAGE;
    if (aligned > start) munmap(raw, aligned - start);
    std::size_t const tail = start + span - (aligned + bytes);
    if (tail > 0) munmap(reinterpret_cast<void*>(aligned + bytes), tail);
    void* block = reinterpret_cast<void*>(aligned);
#ifdef MADV_HUGEPAGE
    madvise(block, bytes, MADV_HUGEPAGE);  // only advice: without huge pages the block works all the same
#endif
    return block;
}

void UnmapZeroedBlock(void* block, std::size_t bytes) {
    if (block) munmap(block, bytes);
}

void ReleaseZeroedPages(void* from, std::size_t bytes) { madvise(from, bytes, MADV_DONTNEED); }

void* CallocZeroedTable(std::size_t count, std::size_t size) {
    void* table = std::calloc(count, size);
    if (!table) throw std::bad_alloc();
    return table;
}

void FreeZeroedTable(void* table) { std::free(table); }
