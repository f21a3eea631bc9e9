#include "grounder/derived_atoms.h"

static_assert(sizeof(void*) == 8, "records keep hash bits in the top of a 64-bit address");
static_assert(sizeof(DERIVED_ATOMS::RECORD) == 16);

std::uint64_t DERIVED_ATOMS::hashOf(ATOM const& atom) {
    std::uint64_t h = (atom.getPredicate() + 1) * 0x9E3779B97F4A7C15ull;
    if (TERMS const* args = atom.getParams())
        for (TERM const& term : *args) {
            std::uint64_t word = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(term.kind)) << 32) |
                                 static_cast<std::uint32_t>(term.index);
            if (term.isNull()) word = static_cast<std::uint64_t>(TERM::NULLCONST) << 32;  // null constants are all equal
            h = (h ^ word) * 0xBF58476D1CE4E5B9ull;
            h ^= h >> 31;
        }
    h *= 0x94D049BB133111EBull;
    return h ^ (h >> 29);
}

bool DERIVED_ATOMS::same(ATOM const& a, ATOM const& b) {
    if (a.getPredicate() != b.getPredicate() || a.getArity() != b.getArity()) return false;
    for (unsigned i = 0; i < a.getArity(); ++i)
        if (!(a.getParam(i) == b.getParam(i))) return false;
    return true;
}

std::size_t DERIVED_ATOMS::homeOf(std::uint64_t hash) const {
    // The hash bits below the tag, scaled to the table: any size works, and
    // the tag stays independent of the place.
    unsigned __int128 scaled = static_cast<unsigned __int128>(hash & ADDRESS_MASK) * slots_.size();
    return static_cast<std::size_t>(scaled >> 48);
}

std::size_t DERIVED_ATOMS::slotOf(ATOM const& atom, std::uint64_t hash) const {
    std::size_t at = homeOf(hash);
    std::uint64_t tag = tagOf(hash);
    for (;; at = nextSlot(at)) {
        RECORD const& slot = slots_[at];
        if (!slot.used()) return at;
        if ((slot.tagged & ~ADDRESS_MASK) == tag && same(*slot.atom(), atom)) return at;
    }
}

DERIVED_ATOMS::RECORD const* DERIVED_ATOMS::find(ATOM const& atom) const {
    if (slots_.empty()) return nullptr;
    RECORD const& slot = slots_[slotOf(atom, hashOf(atom))];
    return slot.used() ? &slot : nullptr;
}

void DERIVED_ATOMS::grow() {
    ZEROED_TABLE<RECORD> old(std::move(slots_));
    // A table of a few huge pages doubles; a bigger one steps by 1.5 and
    // 4/3 in turn, so that it stays at least half used (smaller steps would
    // mostly land in pages the table holds anyway). A large table also takes
    // the rest of its last huge page.
    std::size_t size = old.size();
    std::size_t grown = size / 3 * 4;
    if (size == 0)
        grown = 1024;
    else if (size * sizeof(RECORD) < (std::size_t{4} << 20))
        grown = size * 2;
    else if ((size & (size - 1)) == 0)
        grown = size / 2 * 3;
    slots_ = ZEROED_TABLE<RECORD>(ZEROED_TABLE<RECORD>::roomFor(grown));
    // Read front to back, the old table's pages go back as soon as they are
    // read, while the new table's pages fill in about the same order.
    constexpr std::size_t STEP = (std::size_t{2} << 20) / sizeof(RECORD);
    for (std::size_t i = 0; i < old.size(); ++i) {
        RECORD const& record = old[i];
        if (record.used()) {
            std::size_t at = homeOf(hashOf(*record.atom()));
            while (slots_[at].used()) at = nextSlot(at);
            slots_[at] = record;
        }
        if ((i + 1) % STEP == 0) old.releaseBelow(i + 1);
    }
}

DERIVED_ATOMS::PROBE DERIVED_ATOMS::probe(ATOM const& atom) {
    if ((used_ + 1) * 4 > slots_.size() * 3) grow();
    std::uint64_t hash = hashOf(atom);
    return PROBE{&slots_[slotOf(atom, hash)], tagOf(hash)};
}

DERIVED_ATOMS::RECORD& DERIVED_ATOMS::claim(PROBE const& probe, ATOM const& stored) {
    RECORD& slot = *probe.slot;
    if (!slot.used()) {
        // A free slot is all zero bytes: its passes are set here.
        slot.tagged = reinterpret_cast<std::uint64_t>(&stored) | probe.tag;
        slot.positivePass = NEVER;
        slot.undefinedPass = NEVER;
        ++used_;
    }
    return slot;
}

void DERIVED_ATOMS::clear() {
    slots_ = ZEROED_TABLE<RECORD>();
    used_ = 0;
    pass = 1;
    merged = 0;
}

void DERIVED_ATOMS::clearUndefined() {
    for (RECORD& record : slots_) record.undefinedPass = NEVER;
}
