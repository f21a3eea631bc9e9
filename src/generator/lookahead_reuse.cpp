// Lookahead results kept across search nodes, and their invalidation.
#include "generator/lookahead_reuse.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/internal_error.h"
#include "generator/invariant_checks.h"
#include "generator/model_generator.h"

namespace {

// The counts of a record, in one fixed order, written out so that copying
// them is a few vector moves. A count added to `HeuristicCounters` must be
// added here too: the size check below fails until it is.
constexpr std::size_t COUNT_KINDS = 12;
static_assert(sizeof(HeuristicCounters) == COUNT_KINDS * sizeof(int) + 2 * sizeof(COST));
static_assert(COUNT_KINDS == std::size(LOOKAHEAD_REUSE::RESULT{}.counts));
static_assert(COUNT_KINDS == LOOKAHEAD_RESULTS::COUNTS);

template <class T>
void getCounts(HeuristicCounters const& c, T (&to)[COUNT_KINDS]) {
    int const from[COUNT_KINDS] = {c.mbtEliminated,    c.mbtEliminated2,    c.mbtEliminated3,       c.mbtIntroduced,
                                   c.mbtIntroduced2,   c.mbtIntroduced3,    c.satisfiedClauses,     c.satisfiedCritical,
                                   c.closedRules,      c.derivedAtoms,      c.supportedNonHcfHeads, c.nonHcfAtomsTrue};
    for (std::size_t k = 0; k < COUNT_KINDS; ++k) to[k] = static_cast<T>(from[k]);
}

template <class T>
void setCounts(HeuristicCounters& c, T const (&from)[COUNT_KINDS]) {
    int* to[COUNT_KINDS] = {&c.mbtEliminated,  &c.mbtEliminated2, &c.mbtEliminated3,       &c.mbtIntroduced,
                            &c.mbtIntroduced2, &c.mbtIntroduced3, &c.satisfiedClauses,     &c.satisfiedCritical,
                            &c.closedRules,    &c.derivedAtoms,   &c.supportedNonHcfHeads, &c.nonHcfAtomsTrue};
    for (std::size_t k = 0; k < COUNT_KINDS; ++k) *to[k] = from[k];
}

// Lookaheads of literals tried before over which reuse is judged.
constexpr unsigned REUSE_WINDOW = 8192;

// The reader blocks the whole store may hold: 16 per atom of the program,
// and at least 2^21 (128 MiB), since one long lookahead may read most of a
// small program. Results are kept whatever they read until the store is
// full; then stale entries are swept out, and when current ones fill half
// of it, every result is forgotten and the store fills afresh.
constexpr std::uint32_t BLOCKS_PER_ATOM = 16;
constexpr std::uint32_t MIN_STORE_BLOCKS = std::uint32_t{1} << 21;

bool withoutCosts(HeuristicCounters const& c) {
    return c.lookaheadCost.count() == 0 && c.satisfiedWeakCost.count() == 0;
}

}  // namespace

void assignCounts(HeuristicCounters& to, HeuristicCounters const& from) {
    if (!withoutCosts(to) || !withoutCosts(from)) {
        to = from;
        return;
    }
    int counts[COUNT_KINDS];
    getCounts(from, counts);
    setCounts(to, counts);
}

bool LOOKAHEAD_REUSE::matches(RESULT const& result, HeuristicCounters const& counters, bool failed) {
    int counts[COUNT_KINDS];
    getCounts(counters, counts);
    return result.failed == failed && std::equal(std::begin(counts), std::end(counts), std::begin(result.counts));
}

void LOOKAHEAD_REUSE::want(bool reuse) {
    if (!decided_) wanted_ = reuse;
}

void LOOKAHEAD_REUSE::limitBlocks(std::uint32_t blocks) {
    if (!decided_) blockLimit_ = blocks;
}

unsigned LOOKAHEAD_REUSE::supportAtom(MODEL_GENERATOR const& g, unsigned const* address) {
    unsigned const* base = g.potentiallySupportingRules.data();
    if constexpr (INVARIANT_CHECKS) {
        std::size_t atoms = g.potentiallySupportingRules.size();
        if (entryOf(address, base, atoms) == atoms) InternalError("support trail entry outside the supports");
    }
    return static_cast<unsigned>(address - base);
}

void LOOKAHEAD_REUSE::start(MODEL_GENERATOR const& g, GINTERPRET const& I) {
    if (!decided_) {
        decided_ = true;
        enabled_ = wanted_ && !g.hasAggregates && g.levels == 0 && g.weakConstraints.empty();
    }
    interpretation_ = &I;
    firstResult_.assign(GINTERPRET::SIZE, NONE);
    results_.clear();
    live_.clear();
    atomLists_ = GINTERPRET::SIZE;
    readers_.assign(atomLists_ + (std::size_t{GINTERPRET::SIZE} + RANGE_ATOMS - 1) / RANGE_ATOMS, {});
    blocks_.clear();
    freeBlock_ = NONE;
    freeBlocks_ = 0;
    blockBudget_ = blockLimit_ != 0 ? blockLimit_
                                    : static_cast<std::uint32_t>(std::clamp<std::uint64_t>(
                                          std::uint64_t{GINTERPRET::SIZE} * BLOCKS_PER_ATOM, MIN_STORE_BLOCKS,
                                          NONE - 1));
    lastRead_.assign(GINTERPRET::SIZE, 0);
    rangeRead_.assign(readers_.size() - atomLists_, 0);
    rangeReads_.assign(readers_.size() - atomLists_, 0);
    sequence_ = STALE;
    valuesSeen_ = I.trail.size();
    supportsSeen_ = g.supportTrail.items.size();
}

void LOOKAHEAD_REUSE::forgetAll() {
    for (std::uint32_t k = 0; k < live_.size(); ++k) live_[k] = std::min(live_[k], STALE);
    std::fill(readers_.begin(), readers_.end(), LIST{});
    blocks_.clear();
    freeBlock_ = NONE;
    freeBlocks_ = 0;
}

std::uint32_t LOOKAHEAD_REUSE::nextSequence() {
    if (sequence_ == std::numeric_limits<std::uint32_t>::max()) {
        // The numbers ran out: start afresh rather than let an old entry
        // pass for a current one.
        forgetAll();
        std::fill(lastRead_.begin(), lastRead_.end(), 0);
        std::fill(rangeRead_.begin(), rangeRead_.end(), 0);
        sequence_ = STALE;
    }
    return ++sequence_;
}

std::uint32_t LOOKAHEAD_REUSE::resultsOf(unsigned atom) {
    std::uint32_t& first = firstResult_[atom];
    if (first == NONE) {
        first = results_.append(3);
        live_.append(3, UNTRIED);
    }
    return first;
}

bool LOOKAHEAD_REUSE::prepare(MODEL_GENERATOR const& g, GINTERPRET const& I) {
    if (decided_ && !enabled_) return false;
    if (interpretation_ != &I || firstResult_.size() != GINTERPRET::SIZE) start(g, I);
    if (!enabled_ || !I.trailing) return false;
    auto const& supports = g.supportTrail.items;
    if (valuesSeen_ > I.trail.size() || supportsSeen_ > supports.size()) {
        // The trails shrank behind our back (a new search over the same
        // interpretation): nothing known can be trusted.
        forgetAll();
        valuesSeen_ = I.trail.size();
        supportsSeen_ = supports.size();
        return true;
    }
    for (; valuesSeen_ < I.trail.size(); ++valuesSeen_)
        if (std::int32_t atom = I.trail[valuesSeen_].first; atom >= 0) touch(g, static_cast<unsigned>(atom));
    for (; supportsSeen_ < supports.size(); ++supportsSeen_)
        if (unsigned const* address = supports[supportsSeen_].address) touch(g, supportAtom(g, address));
    return true;
}

LOOKAHEAD_REUSE::RESULT const* LOOKAHEAD_REUSE::find(unsigned atom, Assumption assumption) {
    std::uint32_t first = firstResult_[atom];
    if (first == NONE) return nullptr;  // never looked ahead
    std::uint32_t id = first + assumption;
    std::uint32_t state = live_[id];
    if (state == UNTRIED) return nullptr;  // a first look: nothing to judge
    bool reusable = state != STALE;
    ++judged_;
    if (reusable) ++reusedInWindow_;
    if (judged_ == REUSE_WINDOW) {
        bool paysOff = reusedInWindow_ * 4 >= judged_;
        judged_ = reusedInWindow_ = 0;
        if (!paysOff) {
            stop();
            return nullptr;
        }
    }
    if (!reusable) return nullptr;
    ++reused_;
    results_.load(id, found_.counts, found_.failed);
    return &found_;
}

void LOOKAHEAD_REUSE::stop() {
    enabled_ = false;
    std::vector<std::uint32_t>().swap(firstResult_);
    results_.release();
    live_.release();
    std::vector<LIST>().swap(readers_);
    blocks_.release();
    freeBlock_ = NONE;
    freeBlocks_ = 0;
    std::vector<READER>().swap(sifting_);
    std::vector<std::uint32_t>().swap(lastRead_);
    std::vector<std::uint32_t>().swap(reads_);
    std::vector<std::uint32_t>().swap(rangeRead_);
    std::vector<std::uint32_t>().swap(rangeReads_);
    std::vector<std::uint32_t>().swap(lists_);
}

void LOOKAHEAD_REUSE::restore(RESULT const& result, HeuristicCounters& counters) {
    setCounts(counters, result.counts);
}

void LOOKAHEAD_REUSE::record(MODEL_GENERATOR const& g, GINTERPRET const& I, unsigned atom, Assumption assumption,
                             std::size_t valuesFrom, std::size_t supportsFrom, bool failed,
                             HeuristicCounters const& counters) {
    if (!enabled_) return;  // reuse ended while this lookahead ran
    if (firstResult_[atom] == NONE && results_.size() + 3 > MAX_RESULTS) return;  // no room: not kept
    std::uint32_t id = resultsOf(atom) + assumption;
    live_[id] = STALE;  // the entries of its earlier recording are stale from now on
    std::uint32_t sequence = nextSequence();
    // Each atom read once, however often the lookahead changed it.
    reads_.clear();
    auto read = [&](std::uint32_t a) {
        if (lastRead_[a] == sequence) return;
        lastRead_[a] = sequence;
        reads_.push_back(a);
    };
    for (std::size_t k = valuesFrom; k < I.trail.size(); ++k)
        if (std::int32_t a = I.trail[k].first; a >= 0) read(static_cast<std::uint32_t>(a));
    auto const& supports = g.supportTrail.items;
    for (std::size_t k = supportsFrom; k < supports.size(); ++k) {
        unsigned const* address = supports[k].address;
        if (!address) continue;
        std::uint32_t a = supportAtom(g, address);
        // An unfounded-set check reads a whole component: not kept.
        if (g.gusActive) {
            unsigned c = g.atomComponent[a];
            if (c != NO_COMPONENT && c < g.componentKind.size() &&
                g.componentKind[c] == (MODEL_GENERATOR::CYCLIC | MODEL_GENERATOR::HCF))
                return;
        }
        read(a);
    }
    int counts[COUNT_KINDS];
    getCounts(counters, counts);
    results_.store(id, counts, failed);
    listsOfReads(sequence);
    std::size_t const n = lists_.size();
    if (!makeRoom(n)) return;  // more reads than the whole store holds: not kept
    // The lists are scattered: their heads are fetched a few reads ahead.
    for (std::size_t k = 0; k < n; ++k) {
        if (k + 4 < n) __builtin_prefetch(&readers_[lists_[k + 4]]);
        addReader(lists_[k], reader(id, sequence));
    }
    live_[id] = sequence;
}

void LOOKAHEAD_REUSE::listsOfReads(std::uint32_t sequence) {
    lists_.clear();
    // A short result seldom reads a whole range: one entry per atom,
    // without counting.
    if (reads_.size() < RANGE_ATOMS) {
        lists_.assign(reads_.begin(), reads_.end());
        return;
    }
    for (std::uint32_t a : reads_) {
        std::uint32_t range = a >> RANGE_SHIFT;
        if (rangeRead_[range] != sequence) {
            rangeRead_[range] = sequence;
            rangeReads_[range] = 0;
        }
        ++rangeReads_[range];
    }
    auto const atoms = static_cast<std::uint32_t>(GINTERPRET::SIZE);
    for (std::uint32_t a : reads_) {
        std::uint32_t range = a >> RANGE_SHIFT;
        std::uint32_t& read = rangeReads_[range];
        if (read == RANGE_LISTED) continue;
        // The last range may hold fewer atoms.
        std::uint32_t const first = range << RANGE_SHIFT;
        if (read < std::min(RANGE_ATOMS, atoms - first)) {
            lists_.push_back(a);
            continue;
        }
        lists_.push_back(atomLists_ + range);
        read = RANGE_LISTED;
    }
}

std::uint64_t LOOKAHEAD_REUSE::room() const {
    return std::uint64_t{freeBlocks_} + (blockBudget_ - std::min(blockBudget_, blocks_.size()));
}

bool LOOKAHEAD_REUSE::makeRoom(std::size_t lists) {
    if (room() >= lists) return true;
    if (lists > blockBudget_) return false;
    // Stale entries are most of a full store in a long search: sweep them
    // out. Current ones filling half the store would make the next sweep
    // come soon and free little, so then all is forgotten instead.
    for (std::uint32_t list = 0; list < readers_.size(); ++list)
        if (readers_[list].size != 0) sift(list);
    if (blocks_.size() - freeBlocks_ > blockBudget_ / 2 || room() < lists) forgetAll();
    return true;
}

std::uint32_t LOOKAHEAD_REUSE::newBlock() {
    std::uint32_t block = freeBlock_;
    if (block != NONE) {
        freeBlock_ = blocks_[block].next;
        --freeBlocks_;
        return block;
    }
    if (blocks_.size() >= blockBudget_) InternalError("lookahead store beyond its budget");
    return blocks_.append(1, BLOCK{});
}

void LOOKAHEAD_REUSE::freeBlock(std::uint32_t block) {
    blocks_[block].next = freeBlock_;
    freeBlock_ = block;
    ++freeBlocks_;
}

void LOOKAHEAD_REUSE::freeBlocks(std::uint32_t first) {
    while (first != NONE) {
        std::uint32_t next = blocks_[first].next;
        freeBlock(first);
        first = next;
    }
}

void LOOKAHEAD_REUSE::sift(std::uint32_t index) {
    LIST& list = readers_[index];
    sifting_.clear();
    std::uint32_t inFirst = list.size - (list.size - 1) / BLOCK_ENTRIES * BLOCK_ENTRIES;
    for (std::uint32_t b = list.first; b != NONE; b = blocks_[b].next, inFirst = BLOCK_ENTRIES)
        for (std::uint32_t k = 0; k < inFirst; ++k)
            if (READER entry = blocks_[b].entries[k]; currentReader(entry)) sifting_.push_back(entry);
    std::uint32_t kept = static_cast<std::uint32_t>(sifting_.size());
    if (kept == list.size) {
        // All current (a list that only grows, as in a long chain): the
        // blocks stay as they are.
        list.sifted = kept;
        return;
    }
    // The current entries refill the list's own blocks from the back,
    // leaving the free ones at the front.
    std::uint32_t blocks = (kept + BLOCK_ENTRIES - 1) / BLOCK_ENTRIES;
    std::uint32_t total = (list.size + BLOCK_ENTRIES - 1) / BLOCK_ENTRIES;
    std::uint32_t b = list.first;
    for (std::uint32_t k = blocks; k < total; ++k) {
        std::uint32_t next = blocks_[b].next;
        freeBlock(b);
        b = next;
    }
    list.first = blocks == 0 ? NONE : b;
    list.size = list.sifted = kept;
    // The first block holds the remainder, the others are full.
    std::uint32_t inHead = kept - (kept == 0 ? 0 : (kept - 1) / BLOCK_ENTRIES * BLOCK_ENTRIES);
    std::size_t from = 0;
    for (std::uint32_t block = list.first; block != NONE; block = blocks_[block].next) {
        std::uint32_t n = block == list.first ? inHead : BLOCK_ENTRIES;
        std::copy_n(sifting_.begin() + static_cast<std::ptrdiff_t>(from), n, blocks_[block].entries);
        from += n;
    }
}

void LOOKAHEAD_REUSE::addReader(std::uint32_t index, READER reader) {
    LIST* const list = &readers_[index];
    if (list->size % BLOCK_ENTRIES == 0) {
        // The first block is full (or there is none). Sifting costs the
        // list's length: only when most entries came since the last one.
        if (list->size != 0 && list->size >= 2 * list->sifted) sift(index);
        if (list->size % BLOCK_ENTRIES == 0) {
            std::uint32_t block = newBlock();
            blocks_[block].next = list->first;
            list->first = block;
        }
    }
    std::uint32_t slot = list->size % BLOCK_ENTRIES;
    blocks_[list->first].entries[slot] = reader;
    ++list->size;
}

void LOOKAHEAD_REUSE::beforeUndo(MODEL_GENERATOR const& g, GINTERPRET const& I, unsigned level) {
    if (!enabled_ || interpretation_ != &I) return;
    for (std::size_t k = I.trail.size(); k > 0; --k) {
        std::int32_t atom = I.trail[k - 1].first;
        if (atom < 0) break;  // the marker that opened the level
        touch(g, static_cast<unsigned>(atom));
    }
    // The support trail opens a level only at its first entry: when its
    // last level is below this one, the undo restores no support.
    auto const& supports = g.supportTrail.items;
    for (std::size_t k = g.supportTrail.level < static_cast<int>(level) ? 0 : supports.size(); k > 0; --k) {
        unsigned const* address = supports[k - 1].address;
        if (!address) break;  // the marker of this level
        touch(g, supportAtom(g, address));
    }
}

void LOOKAHEAD_REUSE::afterUndo(MODEL_GENERATOR const& g, GINTERPRET const& I) {
    if (!enabled_ || interpretation_ != &I) return;
    valuesSeen_ = std::min(valuesSeen_, I.trail.size());
    supportsSeen_ = std::min(supportsSeen_, g.supportTrail.items.size());
}

void LOOKAHEAD_REUSE::dropReaders(unsigned atom) {
    dropList(atom);
    dropList(rangeList(atom));
}

void LOOKAHEAD_REUSE::dropList(std::uint32_t index) {
    LIST& list = readers_[index];
    if (list.size == 0) return;
    std::uint32_t inFirst = list.size - (list.size - 1) / BLOCK_ENTRIES * BLOCK_ENTRIES;
    for (std::uint32_t b = list.first; b != NONE; b = blocks_[b].next, inFirst = BLOCK_ENTRIES)
        for (std::uint32_t k = 0; k < inFirst; ++k)
            if (READER entry = blocks_[b].entries[k]; currentReader(entry)) live_[entry >> 8] = STALE;
    freeBlocks(list.first);
    list = LIST{};
}

void LOOKAHEAD_REUSE::touch(MODEL_GENERATOR const& g, unsigned atom) {
    dropReaders(atom);
    auto dropAll = [this](std::span<std::uint32_t const> atoms) {
        for (std::uint32_t a : atoms) dropReaders(a);
    };
    for (OCCURRENCE_LISTS const* lists : {&g.headRules, &g.posBodyRules, &g.negBodyRules})
        for (std::uint32_t r : (*lists)[atom]) {
            dropAll(g.ruleAtoms.head(r));
            dropAll(g.ruleAtoms.body(r));
        }
    for (OCCURRENCE_LISTS const* lists : {&g.posBodyConstraints, &g.negBodyConstraints})
        for (std::uint32_t c : (*lists)[atom]) dropAll(g.constraintAtoms.body(c));
    for (OCCURRENCE_LISTS const* lists : {&g.posBodyWeakConstraints, &g.negBodyWeakConstraints})
        for (std::uint32_t w : (*lists)[atom]) dropAll(g.weakConstraintAtoms.body(w));
}
