#include "core/atom_node_arena.h"

#include <cstdlib>

#include "core/zeroed_table.h"

static_assert(sizeof(ATOM_NODE) == (ATOM_NODE_ALIGNMENT == 8 ? 40 : 36),
              "an atom node is the atom and three 32-bit links");

namespace atom_node_arena {

ATOM_NODE* Chunks[MAX_CHUNKS];

namespace {

std::uint32_t FreeList = 0;  // nodes given back, linked through `left`
std::uint32_t NextUnused = 1;  // the lowest number never taken; node 0 stands for "no node"

}  // namespace

std::uint32_t take() {
    if (FreeList != 0) {
        std::uint32_t n = FreeList;
        ATOM_NODE& node = AtomNode(n);
        FreeList = node.left;
        node.left = 0;
        return n;
    }
    std::uint32_t const chunk = NextUnused >> CHUNK_BITS;
    if (chunk >= MAX_CHUNKS) throw std::bad_alloc();
    if (!Chunks[chunk]) {
        std::size_t const bytes = std::size_t{CHUNK_NODES} * sizeof(ATOM_NODE);
#ifdef KALDRO_PLAIN_ALLOCATION
        // From the ordinary allocator, whose blocks the leak checker reads:
        // the heap argument arrays of stored atoms are reachable only from here.
        Chunks[chunk] = static_cast<ATOM_NODE*>(std::calloc(1, bytes));
        if (!Chunks[chunk]) throw std::bad_alloc();
#else
        // Mapped zero pages: the chunk costs memory only as its nodes are written.
        Chunks[chunk] = static_cast<ATOM_NODE*>(MapZeroedBlock(bytes));
#endif
    }
    return NextUnused++;
}

void give(std::uint32_t n) {
    ATOM_NODE& node = AtomNode(n);
    node.left = FreeList;
    node.right = 0;
    node.parentAndColour = 0;
    FreeList = n;
}

}  // namespace atom_node_arena
