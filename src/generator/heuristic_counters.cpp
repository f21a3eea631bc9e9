#include "generator/heuristic_counters.h"

#include <algorithm>
#include <cstdint>
#include <iostream>

#include "core/internal_error.h"

namespace {

// 32-bit arithmetic with wrap-around, done on unsigned values.
int add(int a, int b) { return static_cast<int>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b)); }
int sub(int a, int b) { return static_cast<int>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b)); }
int mul(int a, int b) { return static_cast<int>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b)); }
int neg(int a) { return sub(0, a); }

[[noreturn]] void invalidIndex(unsigned index) {
    std::cerr << index << ": Invalid heuristic comparison index." << std::endl;
    SafeExit(1);
}

// The quantities the comparison indices weigh, on one record.
int netE1(HeuristicCounters const& c) { return sub(c.mbtEliminated, c.mbtIntroduced); }
int netE2(HeuristicCounters const& c) { return sub(c.mbtEliminated2, c.mbtIntroduced2); }
int netE3(HeuristicCounters const& c) { return sub(c.mbtEliminated3, c.mbtIntroduced3); }
int criticalMinusClosed(HeuristicCounters const& c) { return sub(c.satisfiedCritical, c.closedRules); }
// Supported non-HCF heads per non-HCF atom made true, in thousandths;
// unsigned as the heuristic defines it.
int nonHcfRatio(HeuristicCounters const& c) {
    std::uint32_t heads = static_cast<std::uint32_t>(c.supportedNonHcfHeads) * 1000u;
    std::uint32_t atoms = static_cast<std::uint32_t>(c.nonHcfAtomsTrue) + 1u;
    return atoms == 0 ? 0 : static_cast<int>(heads / atoms);
}

// v = x*(E1 - I1) + y*(I2 - E2) + z*(I3 - E3) of the weighted indices of the
// counters form (14 uses the opposite sign on E1 - I1).
int weighted(HeuristicCounters const& c, int x, int y, int z) {
    return add(add(mul(x, netE1(c)), mul(y, neg(netE2(c)))), mul(z, neg(netE3(c))));
}

// Cost comparison of index 7 (lower is better) and 8 (higher is better):
// 0 when either cost is absent.
int costOrder(COST const& a, COST const& b) {
    if (a.count() == 0 || b.count() == 0) return 0;
    return compareCost(a, b);
}

// `own` combined level by level with `peer` under `f`, with own's levels.
template <class F>
COST combineCost(COST const& own, COST const& peer, F f) {
    // Only stored levels can differ from the fill; the rest follow it. The
    // stored levels of both are walked in step, by rising index, so a level
    // stored in both is combined once.
    int const peerFill = peer.count() >= own.count() ? peer.fill() : 0;
    COST combined(own.count(), f(own.fill(), peerFill));
    auto mine = own.stored().begin(), mineEnd = own.stored().end();
    auto peers = peer.stored().begin(), peerEnd = peer.stored().end();
    while (mine != mineEnd || peers != peerEnd) {
        unsigned k = mine == mineEnd ? peers->first
                     : peers == peerEnd ? mine->first
                                        : std::min(mine->first, peers->first);
        if (k >= own.count()) break;
        int x = mine != mineEnd && mine->first == k ? (mine++)->second : own.fill();
        int y = peers != peerEnd && peers->first == k ? (peers++)->second : (k < peer.count() ? peer.fill() : 0);
        combined[k] = f(x, y);
    }
    return combined;
}

// Applies `f` to every count of `r` (and `other` in step), in place.
template <class F>
void eachCount(HeuristicCounters& r, HeuristicCounters const& other, F f) {
    int* mine[] = {&r.mbtEliminated, &r.mbtEliminated2, &r.mbtEliminated3, &r.mbtIntroduced,
                   &r.mbtIntroduced2, &r.mbtIntroduced3, &r.satisfiedClauses, &r.satisfiedCritical,
                   &r.closedRules, &r.derivedAtoms, &r.supportedNonHcfHeads, &r.nonHcfAtomsTrue};
    int const theirs[] = {other.mbtEliminated, other.mbtEliminated2, other.mbtEliminated3, other.mbtIntroduced,
                          other.mbtIntroduced2, other.mbtIntroduced3, other.satisfiedClauses, other.satisfiedCritical,
                          other.closedRules, other.derivedAtoms, other.supportedNonHcfHeads, other.nonHcfAtomsTrue};
    for (int i = 0; i < 12; ++i) *mine[i] = f(*mine[i], theirs[i]);
    r.lookaheadCost = combineCost(r.lookaheadCost, other.lookaheadCost, f);
    r.satisfiedWeakCost = combineCost(r.satisfiedWeakCost, other.satisfiedWeakCost, f);
}

// One entry of the record combination of types 0 to 4 (g from the
// literal's record, h from its complement's); no sign cases, unlike the
// value combination.
int recordEntry(unsigned type, int g, int h) {
    switch (type) {
    case 0: return add(g, h);
    case 1: return mul(g, h);
    case 2: return add(add(g, h), mul(1024, mul(g, h)));
    case 3: return mul(add(g, 1), add(h, 1));
    default: return add(mul(2, g), h);
    }
}

// The count an index of the counters form compares by itself, or null for
// the indices that read more than one count or the costs.
int HeuristicCounters::*singleCount(unsigned index) {
    switch (index) {
    case 6: return &HeuristicCounters::satisfiedClauses;
    case 9: case 13: return &HeuristicCounters::mbtEliminated;
    case 10: return &HeuristicCounters::mbtEliminated2;
    case 11: return &HeuristicCounters::mbtEliminated3;
    case 15: return &HeuristicCounters::satisfiedCritical;
    case 21: return &HeuristicCounters::derivedAtoms;
    default: return nullptr;
    }
}

// g combined with h entry by entry under `f`.
template <class F>
HeuristicCounters combineRecords(HeuristicCounters const& g, HeuristicCounters const& h, F f) {
    HeuristicCounters r(g);
    eachCount(r, h, f);
    return r;
}

// The record a missing complement counts as.
HeuristicCounters const NO_COUNTERS;

// One combined value of a quantity on a literal's record (a) and on its
// complement's (b) under combination `type`; 0 for a type above 8.
inline int combineValues(unsigned type, int a, int b) {
    switch (type) {
    case 0: return add(a, b);
    case 1: return mul(a, b);
    case 2:
        if (a >= 0 && b >= 0) return add(add(a, b), mul(1024, mul(a, b)));
        if (add(a, b) < 0) return add(a, b);
        return sub(add(a, b), mul(1024, mul(a, b)));
    case 3: return mul(add(a, 1), add(b, 1));
    case 4: return add(mul(2, a), b);
    case 5: return std::min(a, b);
    case 6: return std::max(a, b);
    case 7: return add(std::min(a, b), mul(2, add(a, b)));
    case 8: return add(std::min(a, b), mul(3, add(a, b)));
    default: return 0;
    }
}

}  // namespace

void HeuristicCounters::reset() {
    mbtEliminated = mbtEliminated2 = mbtEliminated3 = 0;
    mbtIntroduced = mbtIntroduced2 = mbtIntroduced3 = 0;
    satisfiedClauses = satisfiedCritical = closedRules = derivedAtoms = 0;
    supportedNonHcfHeads = nonHcfAtomsTrue = 0;
    lookaheadCost.assign(0);
    satisfiedWeakCost.assign(0);
}

HeuristicCounters HeuristicCounters::operator*(int k) const {
    HeuristicCounters r(*this);
    eachCount(r, r, [k](int x, int) { return mul(x, k); });
    return r;
}

namespace {

// An index of 1000 or more is index - 1000 reversed, so an odd number of
// thousands reverses index % 1000 (without recursing once per thousand).
bool reversed(unsigned index) { return index / 1000 % 2 != 0; }

}  // namespace

int GreaterEqualHeuristic::compareByIndex(unsigned index, HeuristicCounters const& a,
                                          HeuristicCounters const& b) const {
    if (index >= 1000) {
        int r = compareByIndex(index % 1000, a, b);
        return reversed(index) ? neg(r) : r;
    }
    auto difference = [](int x, int y) { return sub(x, y); };
    bool exactlyOneWithoutE1 = (a.mbtEliminated == 0) != (b.mbtEliminated == 0);
    switch (index) {
    case 0: return difference(netE1(a), netE1(b));
    case 1: return exactlyOneWithoutE1 ? 0 : compareByIndex(0, a, b);
    case 2: return difference(netE2(a), netE2(b));
    case 3: return exactlyOneWithoutE1 ? 0 : compareByIndex(2, a, b);
    case 4: return difference(netE3(a), netE3(b));
    case 5: return exactlyOneWithoutE1 ? 0 : compareByIndex(4, a, b);
    case 6: return difference(a.satisfiedClauses, b.satisfiedClauses);
    case 7: return -costOrder(a.lookaheadCost, b.lookaheadCost);
    case 8: return costOrder(a.satisfiedWeakCost, b.satisfiedWeakCost);
    case 9: return difference(a.mbtEliminated, b.mbtEliminated);
    case 10: return difference(a.mbtEliminated2, b.mbtEliminated2);
    case 11: return difference(a.mbtEliminated3, b.mbtEliminated3);
    case 12:
        for (unsigned step : {0u, 2u, 4u}) {
            if (int r = compareByIndex(step, a, b)) return r;
        }
        if (int r = difference(a.satisfiedCritical, b.satisfiedCritical)) return r;
        for (unsigned step : {7u, 8u}) {
            if (int r = compareByIndex(step, a, b)) return r;
        }
        if (int r = difference(a.mbtEliminated, b.mbtEliminated)) return r;
        if (int r = difference(a.mbtEliminated2, b.mbtEliminated2)) return r;
        if (int r = difference(a.mbtEliminated3, b.mbtEliminated3)) return r;
        return 1;
    case 13: return (a.mbtEliminated != 0 ? 1 : 0) - (b.mbtEliminated != 0 ? 1 : 0);
    case 14: return difference(weighted(a, -1, 2, 1), weighted(b, -1, 2, 1));
    case 15: return difference(a.satisfiedCritical, b.satisfiedCritical);
    case 16: return difference(criticalMinusClosed(a), criticalMinusClosed(b));
    case 21: return difference(a.derivedAtoms, b.derivedAtoms);
    case 29: return difference(weighted(a, 1, 24, 4), weighted(b, 1, 24, 4));
    case 30: return difference(weighted(a, 1, 8, 2), weighted(b, 1, 8, 2));
    case 31: return difference(weighted(a, 1, 3, 1), weighted(b, 1, 3, 1));
    case 33: return difference(weighted(a, 4, 5, 2), weighted(b, 4, 5, 2));
    case 34: return difference(weighted(a, 9, 7, 3), weighted(b, 9, 7, 3));
    case 37: return difference(nonHcfRatio(a), nonHcfRatio(b));
    default: invalidIndex(index);
    }
}

int GreaterEqualHeuristic::compareByIndex(unsigned index, unsigned type, HeuristicItem const& A,
                                          HeuristicItem const& B) const {
    if (index >= 1000) {
        int r = compareByIndex(index % 1000, type, A, B);
        return reversed(index) ? neg(r) : r;
    }
    // Most indices compare one value per item: the keys say which.
    if (int a, b; itemKey(index, type, A, a) && itemKey(index, type, B, b)) return sub(a, b);
    // C(f): the quantity f on the literal's record combined with f on its
    // complement's record (a missing complement counts as a zero record).
    auto C = [&](HeuristicItem const& X, int (*f)(HeuristicCounters const&)) {
        return CombineHeuristics(type, f(X.counters), f(X.hasComplement ? X.complement : NO_COUNTERS));
    };
    auto diff = [&](int (*f)(HeuristicCounters const&)) { return sub(C(A, f), C(B, f)); };
    switch (index) {
    case 1: return exactlyOneHCHasNoMBTEliminated(type, A, B) ? 0 : diff(netE1);
    case 3: return exactlyOneHCHasNoMBTEliminated(type, A, B) ? 0 : diff(netE2);
    case 5: return exactlyOneHCHasNoMBTEliminated(type, A, B) ? 0 : diff(netE3);
    case 6: case 7: case 8: case 9: case 10: case 11: case 12: case 13: case 15: case 21:
        // An arithmetic combination of a single count needs no combined
        // records: only that entry is combined.
        if (int HeuristicCounters::*count = singleCount(index); count && type <= 4) {
            auto K = [&](HeuristicItem const& X) {
                return recordEntry(type, X.counters.*count, X.hasComplement ? X.complement.*count : 0);
            };
            if (index == 13) return (K(A) != 0 ? 1 : 0) - (K(B) != 0 ? 1 : 0);
            return sub(K(A), K(B));
        }
        // Without cost vectors the cost indices see no difference.
        if ((index == 7 || index == 8) && (!A.counters.hasCosts() || !B.counters.hasCosts())) return 0;
        if ((index == 7 || index == 8) && type <= 4) {
            // Only the one cost is combined, not the whole records.
            COST HeuristicCounters::*cost =
                index == 7 ? &HeuristicCounters::lookaheadCost : &HeuristicCounters::satisfiedWeakCost;
            auto combined = [&](HeuristicItem const& X) {
                COST const none(X.counters.lookaheadCost.count());
                return combineCost(X.counters.*cost, X.hasComplement ? X.complement.*cost : none,
                                   [type](int x, int y) { return recordEntry(type, x, y); });
            };
            int const order = costOrder(combined(A), combined(B));
            return index == 7 ? -order : order;
        }
        return compareByIndex(index, CombineHeuristics(type, A), CombineHeuristics(type, B));
    default: invalidIndex(index);
    }
}

int GreaterEqualHeuristic::compare(HeuristicCounters const& a, HeuristicCounters const& b) const {
    for (unsigned index : *sequence) {
        if (int r = compareByIndex(index, a, b)) return r;
    }
    return 0;
}

int GreaterEqualHeuristic::compare(HeuristicItem const& A, HeuristicItem const& B) const {
    for (std::size_t i = 0; i < sequence->size(); ++i) {
        unsigned type = i < combination->size() ? (*combination)[i] : 0;
        if (int r = compareByIndex((*sequence)[i], type, A, B)) return r;
    }
    return 0;
}

bool GreaterEqualHeuristic::lookAtKey(HeuristicItem& X, std::size_t i) const {
    std::uint32_t const bit = std::uint32_t{1} << i;
    if (!(X.looked & bit)) {
        X.looked |= bit;
        unsigned type = i < combination->size() ? (*combination)[i] : 0;
        if (itemKey((*sequence)[i], type, X, X.keys[i])) X.keyed |= bit;
    }
    return (X.keyed & bit) != 0;
}

int GreaterEqualHeuristic::compareKeyed(HeuristicItem& A, HeuristicItem const& B) const {
    std::size_t const n = sequence->size();
    if (n <= HeuristicItem::KEYS) {
        // Both items with every key: the first differing key answers.
        std::uint32_t const all = (std::uint32_t{1} << n) - 1u;
        if ((A.keyed & B.keyed & all) == all) {
            for (std::size_t i = 0; i < n; ++i)
                if (A.keys[i] != B.keys[i]) return sub(A.keys[i], B.keys[i]);
            return 0;
        }
    }
    for (std::size_t i = 0; i < n; ++i) {
        if (i < HeuristicItem::KEYS && (B.keyed >> i & 1u) && lookAtKey(A, i)) {
            if (int r = sub(A.keys[i], B.keys[i])) return r;
            continue;
        }
        unsigned type = i < combination->size() ? (*combination)[i] : 0;
        if (int r = compareByIndex((*sequence)[i], type, A, B)) return r;
    }
    return 0;
}

void GreaterEqualHeuristic::setKeys(HeuristicItem& X) const {
    for (std::size_t i = 0; i < sequence->size() && i < HeuristicItem::KEYS; ++i) lookAtKey(X, i);
}

bool GreaterEqualHeuristic::itemKey(unsigned index, unsigned type, HeuristicItem const& X, int& key) const {
    if (index >= 1000) {
        if (!itemKey(index % 1000, type, X, key)) return false;
        if (reversed(index)) key = neg(key);  // -(a - b) == (-a) - (-b) in wrapped arithmetic
        return true;
    }
    // Combined values of the item alone; the comparison is their difference.
    HeuristicCounters const& h = X.hasComplement ? X.complement : NO_COUNTERS;
    auto C = [&](auto f) { return combineValues(type, f(X.counters), f(h)); };
    auto weightedC = [&](int x, int y, int z) {
        return add(add(mul(x, C(netE1)), mul(y, C(netE2))), mul(z, C(netE3)));
    };
    switch (index) {
    case 0: key = C(netE1); return true;
    case 2: key = C(netE2); return true;
    case 4: key = C(netE3); return true;
    case 6: case 9: case 10: case 11: case 13: case 15: case 21: {
        if (type > 4) return false;
        int HeuristicCounters::*count = singleCount(index);
        key = recordEntry(type, X.counters.*count, X.hasComplement ? X.complement.*count : 0);
        if (index == 13) key = key != 0 ? 1 : 0;
        return true;
    }
    case 7: case 8:
        // Without cost vectors (on both sides) the cost indices see no difference.
        if (X.counters.hasCosts()) return false;
        key = 0;
        return true;
    case 14: key = weightedC(1, 2, 1); return true;
    case 16: key = C(criticalMinusClosed); return true;
    case 29: key = weightedC(1, 24, 4); return true;
    case 30: key = weightedC(1, 8, 2); return true;
    case 31: key = weightedC(1, 3, 1); return true;
    case 33: key = weightedC(4, 5, 2); return true;
    case 34: key = weightedC(9, 7, 3); return true;
    case 37: key = C(nonHcfRatio); return true;
    default: return false;  // answered from both items at once
    }
}

int GreaterEqualHeuristic::CombineHeuristics(unsigned type, int a, int b) const { return combineValues(type, a, b); }

HeuristicCounters GreaterEqualHeuristic::CombineHeuristics(unsigned type, HeuristicItem const& A) const {
    HeuristicCounters const& g = A.counters;
    HeuristicCounters const zero(g.lookaheadCost.count());
    HeuristicCounters const& h = A.hasComplement ? A.complement : zero;
    // The worse of the two records (type 5) under the sequence; the better
    // one for type 6.
    auto worse = [&]() -> HeuristicCounters const& { return compare(h, g) < 0 ? h : g; };
    auto sum = [](int x, int y) { return add(x, y); };
    switch (type) {
    case 0: case 1: case 2: case 3: case 4:
        return combineRecords(g, h, [type](int x, int y) { return recordEntry(type, x, y); });
    case 5: return worse();
    case 6: return compare(h, g) >= 0 ? h : g;
    case 7: return combineRecords(worse(), combineRecords(g, h, sum) * 2, sum);
    case 8: return combineRecords(worse(), combineRecords(g, h, sum) * 3, sum);
    default: return zero;
    }
}

bool GreaterEqualHeuristic::exactlyOneHCHasNoMBTEliminated(unsigned type, HeuristicItem const& A,
                                                           HeuristicItem const& B) const {
    return (CombineHeuristics(type, A).mbtEliminated == 0) != (CombineHeuristics(type, B).mbtEliminated == 0);
}
