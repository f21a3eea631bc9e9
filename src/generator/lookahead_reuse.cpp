// Lookahead results kept across search nodes, and their invalidation.
#include "generator/lookahead_reuse.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "generator/model_generator.h"

namespace {

// The switch that turns reuse off ("0"); reuse is on otherwise.
bool reuseWanted() {
    char const* value = std::getenv("KALDRO_LOOKAHEAD_REUSE");
    return value == nullptr || std::strcmp(value, "0") != 0;
}

// The counts of a record, in one fixed order. A count added to
// `HeuristicCounters` must be added here too: the size check below fails
// until it is.
constexpr int HeuristicCounters::*COUNTS[] = {
    &HeuristicCounters::mbtEliminated,   &HeuristicCounters::mbtEliminated2,   &HeuristicCounters::mbtEliminated3,
    &HeuristicCounters::mbtIntroduced,   &HeuristicCounters::mbtIntroduced2,   &HeuristicCounters::mbtIntroduced3,
    &HeuristicCounters::satisfiedClauses, &HeuristicCounters::satisfiedCritical, &HeuristicCounters::closedRules,
    &HeuristicCounters::derivedAtoms,    &HeuristicCounters::supportedNonHcfHeads, &HeuristicCounters::nonHcfAtomsTrue,
};
static_assert(sizeof(HeuristicCounters) == sizeof(COUNTS) / sizeof(COUNTS[0]) * sizeof(int) + 2 * sizeof(COST));
static_assert(sizeof(COUNTS) / sizeof(COUNTS[0]) == sizeof(LOOKAHEAD_REUSE::RESULT::counts) / sizeof(int));

// Lookaheads of literals tried before over which reuse is judged.
constexpr unsigned REUSE_WINDOW = 8192;

bool withoutCosts(HeuristicCounters const& c) {
    return c.lookaheadCost.count() == 0 && c.satisfiedWeakCost.count() == 0;
}

}  // namespace

void assignCounts(HeuristicCounters& to, HeuristicCounters const& from) {
    if (!withoutCosts(to) || !withoutCosts(from)) {
        to = from;
        return;
    }
    for (auto count : COUNTS) to.*count = from.*count;
}

void LOOKAHEAD_REUSE::start(MODEL_GENERATOR const& g, GINTERPRET const& I) {
    if (!decided_) {
        decided_ = true;
        enabled_ = reuseWanted() && !g.hasAggregates && g.levels == 0 && g.weakConstraints.empty();
    }
    interpretation_ = &I;
    results_.assign(std::size_t{GINTERPRET::SIZE} * 3, RESULT{});
    reads_.clear();
    liveReads_ = 0;
    changedAt_.assign(GINTERPRET::SIZE, 0);
    now_ = 1;
    valuesSeen_ = I.trail.size();
    supportsSeen_ = g.supportTrail.items.size();
}

void LOOKAHEAD_REUSE::forgetAll() {
    for (RESULT& result : results_) result.known = false;
}

void LOOKAHEAD_REUSE::advance() {
    if (now_ == std::numeric_limits<std::uint32_t>::max()) {
        // The clock ran out: start afresh rather than let old stamps look new.
        forgetAll();
        std::fill(changedAt_.begin(), changedAt_.end(), 0);
        now_ = 1;
    }
    ++now_;
}

bool LOOKAHEAD_REUSE::prepare(MODEL_GENERATOR const& g, GINTERPRET const& I) {
    if (decided_ && !enabled_) return false;
    if (interpretation_ != &I || changedAt_.size() != GINTERPRET::SIZE) start(g, I);
    if (!enabled_ || !I.trailing) return false;
    auto const& supports = g.supportTrail.items;
    if (valuesSeen_ > I.trail.size() || supportsSeen_ > supports.size()) {
        // The trails shrank behind our back (a new search over the same
        // interpretation): nothing known can be trusted.
        forgetAll();
        valuesSeen_ = I.trail.size();
        supportsSeen_ = supports.size();
        advance();
        return true;
    }
    if (valuesSeen_ == I.trail.size() && supportsSeen_ == supports.size()) return true;
    advance();
    for (; valuesSeen_ < I.trail.size(); ++valuesSeen_)
        if (std::int32_t atom = I.trail[valuesSeen_].first; atom >= 0) touch(g, static_cast<unsigned>(atom));
    unsigned const* base = g.potentiallySupportingRules.data();
    for (; supportsSeen_ < supports.size(); ++supportsSeen_)
        if (unsigned const* address = supports[supportsSeen_].address) touch(g, static_cast<unsigned>(address - base));
    return true;
}

bool LOOKAHEAD_REUSE::current(RESULT const& result) const {
    if (!result.known) return false;
    std::uint32_t const* read = reads_.data() + result.readsBegin;
    for (std::uint32_t const* end = read + result.readsCount; read != end; ++read)
        if (changedAt_[*read] > result.computedAt) return false;
    return true;
}

LOOKAHEAD_REUSE::RESULT const* LOOKAHEAD_REUSE::find(unsigned atom, Assumption assumption) {
    RESULT const& result = results_[std::size_t{atom} * 3 + assumption];
    if (!result.tried) return nullptr;  // a first look: nothing to judge
    bool reusable = current(result);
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
    return reusable ? &result : nullptr;
}

void LOOKAHEAD_REUSE::stop() {
    enabled_ = false;
    std::vector<RESULT>().swap(results_);
    std::vector<std::uint32_t>().swap(reads_);
    std::vector<std::uint32_t>().swap(changedAt_);
    liveReads_ = 0;
}

void LOOKAHEAD_REUSE::restore(RESULT const& result, HeuristicCounters& counters) {
    for (std::size_t k = 0; k < std::size(COUNTS); ++k) counters.*COUNTS[k] = result.counts[k];
}

void LOOKAHEAD_REUSE::record(MODEL_GENERATOR const& g, GINTERPRET const& I, unsigned atom, Assumption assumption,
                             std::size_t valuesFrom, std::size_t supportsFrom, bool failed,
                             HeuristicCounters const& counters) {
    if (!enabled_) return;  // reuse ended while this lookahead ran
    RESULT& result = results_[std::size_t{atom} * 3 + assumption];
    result.known = false;
    result.tried = true;
    // The reads go to the end of reads_ first; when they fit into the
    // result's own room they move there, so that the same literal looked
    // ahead again and again writes the same few cache lines.
    std::size_t begin = reads_.size();
    for (std::size_t k = valuesFrom; k < I.trail.size(); ++k)
        if (std::int32_t a = I.trail[k].first; a >= 0) reads_.push_back(static_cast<std::uint32_t>(a));
    auto const& supports = g.supportTrail.items;
    unsigned const* base = g.potentiallySupportingRules.data();
    for (std::size_t k = supportsFrom; k < supports.size(); ++k) {
        unsigned const* address = supports[k].address;
        if (!address) continue;
        auto a = static_cast<std::uint32_t>(address - base);
        // An unfounded-set check reads a whole component: not kept.
        if (g.gusActive) {
            unsigned c = g.atomComponent[a];
            if (c != NO_COMPONENT && c < g.componentKind.size() &&
                g.componentKind[c] == (MODEL_GENERATOR::CYCLIC | MODEL_GENERATOR::HCF)) {
                reads_.resize(begin);
                return;
            }
        }
        reads_.push_back(a);
    }
    std::size_t count = reads_.size() - begin;
    if (count <= result.readsRoom) {
        std::copy(reads_.begin() + static_cast<std::ptrdiff_t>(begin), reads_.end(),
                  reads_.begin() + result.readsBegin);
        reads_.resize(begin);
    } else if (reads_.size() > std::numeric_limits<std::uint32_t>::max()) {
        reads_.resize(begin);
        return;
    } else {
        liveReads_ += count - result.readsRoom;
        result.readsBegin = static_cast<std::uint32_t>(begin);
        result.readsRoom = static_cast<std::uint32_t>(count);
    }
    for (std::size_t k = 0; k < std::size(COUNTS); ++k) result.counts[k] = counters.*COUNTS[k];
    result.readsCount = static_cast<std::uint32_t>(count);
    result.failed = failed;
    result.computedAt = now_;
    result.known = true;
    if (reads_.size() > (std::size_t{1} << 16) && reads_.size() > 2 * liveReads_) compactReads();
}

void LOOKAHEAD_REUSE::compactReads() {
    std::vector<std::uint32_t> kept;
    kept.reserve(2 * liveReads_);
    for (RESULT& result : results_) {
        auto from = reads_.begin() + result.readsBegin;
        result.readsBegin = static_cast<std::uint32_t>(kept.size());
        kept.insert(kept.end(), from, from + result.readsRoom);
    }
    reads_.swap(kept);
}

void LOOKAHEAD_REUSE::beforeUndo(MODEL_GENERATOR const& g, GINTERPRET const& I, unsigned level) {
    if (!enabled_ || interpretation_ != &I) return;
    advance();
    for (std::size_t k = I.trail.size(); k > 0; --k) {
        std::int32_t atom = I.trail[k - 1].first;
        if (atom < 0) break;  // the marker that opened the level
        touch(g, static_cast<unsigned>(atom));
    }
    auto const& supports = g.supportTrail.items;
    unsigned const* base = g.potentiallySupportingRules.data();
    for (std::size_t k = supports.size(); k > 0; --k) {
        auto const& entry = supports[k - 1];
        if (!entry.address) {
            if (entry.value < level) break;  // a marker of a level that stays
            continue;
        }
        touch(g, static_cast<unsigned>(entry.address - base));
    }
}

void LOOKAHEAD_REUSE::afterUndo(MODEL_GENERATOR const& g, GINTERPRET const& I) {
    if (!enabled_ || interpretation_ != &I) return;
    valuesSeen_ = std::min(valuesSeen_, I.trail.size());
    supportsSeen_ = std::min(supportsSeen_, g.supportTrail.items.size());
}

void LOOKAHEAD_REUSE::touch(MODEL_GENERATOR const& g, unsigned atom) {
    changedAt_[atom] = now_;
    auto stampAll = [this](std::span<std::uint32_t const> atoms) {
        for (std::uint32_t a : atoms) changedAt_[a] = now_;
    };
    for (OCCURRENCE_LISTS const* lists : {&g.headRules, &g.posBodyRules, &g.negBodyRules})
        for (std::uint32_t r : (*lists)[atom]) {
            stampAll(g.ruleAtoms.head(r));
            stampAll(g.ruleAtoms.body(r));
        }
    for (OCCURRENCE_LISTS const* lists : {&g.posBodyConstraints, &g.negBodyConstraints})
        for (std::uint32_t c : (*lists)[atom]) stampAll(g.constraintAtoms.body(c));
    for (OCCURRENCE_LISTS const* lists : {&g.posBodyWeakConstraints, &g.negBodyWeakConstraints})
        for (std::uint32_t w : (*lists)[atom]) stampAll(g.weakConstraintAtoms.body(w));
}
