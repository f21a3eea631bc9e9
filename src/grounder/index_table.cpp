/*
 * Implements INDEX_TABLE as an open-addressing hash with linear probing, mapping each key term to
 * a chain of entries stored in the flat atoms_ and next_ arrays. insert first grows the slot array
 * to keep the load under three quarters, then appends the new entry at its key's tail. find gives
 * the head of the chain, walked with next and atomOf, and remove unlinks one entry without freeing
 * it.
 */
#include "grounder/index_table.h"

namespace {

std::uint64_t mix(TERM const& key) {
    std::uint64_t h = (static_cast<std::uint64_t>(hashTermWord(key)) << 2) ^ static_cast<std::uint64_t>(key.kind);
    h ^= static_cast<std::uint64_t>(static_cast<std::uint32_t>(key.index)) << 34;
    // Mixes the term's hash word, kind and index, then multiplies by a 64-bit odd constant. slotOf
    // takes the high 32 bits.
    return h * 0x9E3779B97F4A7C15ull;
}

}  // namespace

std::size_t INDEX_TABLE::slotOf(TERM const& key) const {
    // The mask works only because the slot count is a power of two. Probing ends because the load
    // cap always leaves a free slot. The caller must make sure slots_ is not empty.
    std::size_t mask = slots_.size() - 1;
    std::size_t at = static_cast<std::size_t>(mix(key) >> 32) & mask;
    while (slots_[at].key.kind != FREE && !(slots_[at].key == key)) at = (at + 1) & mask;
    return at;
}

std::uint32_t INDEX_TABLE::find(TERM const& key) const {
    if (slots_.empty()) return NONE;
    SLOT const& slot = slots_[slotOf(key)];
    return slot.key.kind == FREE ? NONE : slot.head;
}

void INDEX_TABLE::grow() {
    std::vector<SLOT> old;
    old.swap(slots_);
    // Starts at 16 slots and doubles after that. Keys move with their head and tail, so entry
    // numbers stay valid.
    slots_.assign(old.empty() ? 16 : old.size() * 2, SLOT{});
    for (SLOT const& slot : old)
        if (slot.key.kind != FREE) slots_[slotOf(slot.key)] = slot;
}

void INDEX_TABLE::insert(TERM const& key, ATOMSET::const_iterator atom) {
    // Grows before the look-up, even if the key already exists. The first insert grows from 0 to
    // 16 slots. With 16 slots, the 13th key triggers growth, since 13*4 = 52 > 48.
    if ((keys_ + 1) * 4 > slots_.size() * 3) grow();
    SLOT& slot = slots_[slotOf(key)];
    if (slot.key.kind == FREE) {
        slot.key = key;
        ++keys_;
    }
    std::uint32_t entry = static_cast<std::uint32_t>(atoms_.size());
    atoms_.push_back(atom);
    next_.push_back(NONE);
    if (slot.tail == NONE)
        slot.head = entry;
    else
        next_[slot.tail] = entry;
    slot.tail = entry;
}

bool INDEX_TABLE::remove(TERM const& key, ATOMSET::const_iterator atom) {
    if (slots_.empty()) return false;
    SLOT& slot = slots_[slotOf(key)];
    // Removal never frees a slot or decrements keys_. A key whose chain is emptied keeps its slot
    // with head NONE, so find then returns NONE.
    if (slot.key.kind == FREE) return false;
    std::uint32_t previous = NONE;
    for (std::uint32_t e = slot.head; e != NONE; previous = e, e = next_[e]) {
        if (atoms_[e] != atom) continue;
        if (previous == NONE)
            slot.head = next_[e];
        else
            next_[previous] = next_[e];
        // Moves the tail back, so the next insert links after the right entry.
        if (slot.tail == e) slot.tail = previous;
        return true;
    }
    return false;
}

void INDEX_TABLE::clear() {
    // Keeps the slot array's size and only resets each slot.
    if (keys_ == 0 && atoms_.empty()) return;
    for (SLOT& slot : slots_) slot = SLOT{};
    atoms_.clear();
    next_.clear();
    keys_ = 0;
}
