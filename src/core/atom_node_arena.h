#pragma once
// The nodes of every atom set, in one arena addressed by 32-bit numbers.
//
// Grounding keeps each derived atom in an ordered set until the end of the
// run, so a set node per atom is most of the grounder's memory. Links of
// 32-bit node numbers instead of pointers make a node 36 bytes (the atom
// and three links, the colour in the parent link's top bit) where a node
// with pointers takes 56; set positions kept by the argument indices shrink
// to 4 bytes the same way.
//
// Nodes never move, so a stored atom's address stays valid while its node
// moves between sets. The arena is cut into chunks of 2^19 nodes (exactly
// nine huge pages), mapped when first needed and backed by memory only as
// nodes are written; a node given back is reused by the next one taken.
// Chunks are never returned: the arena lives as long as the run.
#include <cstdint>
#include <new>

#include "core/atom.h"
#include "core/atom_set_memory.h"

#ifdef KALDRO_PLAIN_ALLOCATION
// The leak checker reads only aligned words: with 36-byte nodes it would
// miss the argument arrays that atoms in odd-numbered nodes point to.
inline constexpr std::size_t ATOM_NODE_ALIGNMENT = 8;
#else
inline constexpr std::size_t ATOM_NODE_ALIGNMENT = alignof(ATOM);
#endif

// One node: the atom and its tree links (0 is "no node").
struct alignas(ATOM_NODE_ALIGNMENT) ATOM_NODE {
    static constexpr std::uint32_t RED = 0x80000000u;  // colour bit in `parentAndColour`

    alignas(ATOM) unsigned char storage[sizeof(ATOM)];  // the atom, constructed by the set that links the node
    std::uint32_t left = 0;
    std::uint32_t right = 0;
    std::uint32_t parentAndColour = 0;  // the parent's number, RED when the node is red

    ATOM& atom() { return *std::launder(reinterpret_cast<ATOM*>(storage)); }
    std::uint32_t parent() const { return parentAndColour & ~RED; }
    void setParent(std::uint32_t p) { parentAndColour = (parentAndColour & RED) | p; }
    bool red() const { return (parentAndColour & RED) != 0; }
    void setRed(bool red) { parentAndColour = red ? (parentAndColour | RED) : (parentAndColour & ~RED); }
};

namespace atom_node_arena {

#ifdef KALDRO_PLAIN_ALLOCATION
// The leak checker reads every allocated byte at exit, touched or not: a
// small first chunk keeps that from costing each run a fifth of a second.
constexpr unsigned CHUNK_BITS = 15;
#else
constexpr unsigned CHUNK_BITS = 19;  // 2^19 nodes of 36 bytes: nine 2 MiB pages
#endif
constexpr std::uint32_t CHUNK_NODES = std::uint32_t{1} << CHUNK_BITS;
constexpr std::uint32_t MAX_CHUNKS = std::uint32_t{1} << (31 - CHUNK_BITS);  // numbers stay below the colour bit

extern ATOM_NODE* Chunks[MAX_CHUNKS];  // chunk i holds nodes i * CHUNK_NODES ...; null until mapped

// A free node (links cleared, no atom); never 0. Throws std::bad_alloc
// when the arena is full.
std::uint32_t take();
// Gives back a node whose atom is destroyed; it is reused by a later `take`.
void give(std::uint32_t node);

}  // namespace atom_node_arena

inline ATOM_NODE& AtomNode(std::uint32_t n) {
    return atom_node_arena::Chunks[n >> atom_node_arena::CHUNK_BITS][n & (atom_node_arena::CHUNK_NODES - 1)];
}
