#include "grounder/derived_atoms.h"

std::uint32_t DERIVED_ATOMS::hashOf(ATOM const& atom) {
    std::uint64_t h = (atom.getPredicate() + 1) * 0x9E3779B97F4A7C15ull;
    if (std::vector<TERM> const* args = atom.getParams())
        for (TERM const& term : *args) {
            h ^= (static_cast<std::uint64_t>(hashTermWord(term)) << 3) ^ static_cast<std::uint64_t>(term.kind);
            h *= 0xBF58476D1CE4E5B9ull;
            h ^= h >> 29;
        }
    return static_cast<std::uint32_t>(h >> 32);
}

bool DERIVED_ATOMS::same(ATOM const& a, ATOM const& b) {
    if (a.getPredicate() != b.getPredicate() || a.getArity() != b.getArity()) return false;
    for (unsigned i = 0; i < a.getArity(); ++i)
        if (!(a.getParam(i) == b.getParam(i))) return false;
    return true;
}

std::size_t DERIVED_ATOMS::slotOf(ATOM const& atom, std::uint32_t hash) const {
    std::size_t mask = slots_.size() - 1;
    std::size_t at = hash & mask;
    while (slots_[at].atom && !(slots_[at].hash == hash && same(*slots_[at].atom, atom))) at = (at + 1) & mask;
    return at;
}

DERIVED_ATOMS::RECORD const* DERIVED_ATOMS::find(ATOM const& atom) const {
    if (slots_.empty()) return nullptr;
    RECORD const& slot = slots_[slotOf(atom, hashOf(atom))];
    return slot.atom ? &slot : nullptr;
}

void DERIVED_ATOMS::grow() {
    std::vector<RECORD> old;
    old.swap(slots_);
    slots_.assign(old.empty() ? 1024 : old.size() * 2, RECORD{});
    std::size_t mask = slots_.size() - 1;
    for (RECORD const& record : old) {
        if (!record.atom) continue;
        std::size_t at = record.hash & mask;
        while (slots_[at].atom) at = (at + 1) & mask;
        slots_[at] = record;
    }
}

DERIVED_ATOMS::RECORD& DERIVED_ATOMS::record(ATOM const& stored) {
    if ((used_ + 1) * 10 > slots_.size() * 7) grow();
    std::uint32_t hash = hashOf(stored);
    RECORD& slot = slots_[slotOf(stored, hash)];
    if (!slot.atom) {
        slot.atom = &stored;
        slot.hash = hash;
        ++used_;
    }
    return slot;
}

void DERIVED_ATOMS::clear() {
    slots_.clear();
    used_ = 0;
    pass = 1;
    merged = 0;
}

void DERIVED_ATOMS::clearUndefined() {
    for (RECORD& record : slots_) record.undefinedPass = NEVER;
}
