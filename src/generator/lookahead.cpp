// Possibly-true literals and lookahead: which literals a node may branch
// on, what assuming each of them causes, and the candidate list ordered by
// the heuristic comparison.
#include <algorithm>
#include <cstdint>

#include "core/internal_error.h"
#include "core/options.h"
#include "generator/heuristic_pt.h"
#include "generator/model_generator.h"

namespace {

// "--negpts" (the default) rather than "--pospts".
bool negativePTs() { return OptionUseOldPTs; }

}  // namespace

bool MODEL_GENERATOR::isPositivePT(GATOM const& atom, GINTERPRET const& I) const {
    unsigned a = atom.index;
    if (!I.isUndefined(atom)) return false;
    if (!negativePTs()) {
        for (std::uint32_t r : headRules[a])
            if (ruleCounters[r].satisfied == NOT_SATISFIED && ruleCounters[r].undefinedPosBody == 0) return true;
        return false;
    }
    if (!aggregateAtom[a] || !hasAggregates) {
        for (std::uint32_t r : headRules[a]) {
            RULE_COUNTERS const& rule = ruleCounters[r];
            if (rule.satisfied == NOT_SATISFIED && rule.undefinedPosBody == 0 && rule.undefinedNegBody == 0)
                return true;
        }
        return false;
    }
    // A recursive aggregate atom: some rule it occurs in has another head
    // atom in its component.
    for (std::uint32_t r : posBodyRules[a])
        for (unsigned h : ruleAtoms.head(r))
            if (h != a && atomComponent[h] == atomComponent[a]) return true;
    return false;
}

bool MODEL_GENERATOR::isNegativePT(GATOM const& atom, GINTERPRET const& I) const {
    if (!(negativePTs() || negativePTFallback) || !I.isUndefined(atom)) return false;
    for (std::uint32_t r : negBodyRules[atom.index])
        if (ruleCounters[r].satisfied == NOT_SATISFIED && ruleCounters[r].undefinedPosBody == 0) return true;
    return false;
}

bool MODEL_GENERATOR::stillPT(GATOM const& atom, bool negative, GINTERPRET const& I) const {
    return negative ? isNegativePT(atom, I) : isPositivePT(atom, I);
}

void MODEL_GENERATOR::clearPTBookkeeping() {
    if (++ptStamp == 0) {
        // The stamps wrapped around: start every entry afresh.
        std::fill(positivePTStamp.begin(), positivePTStamp.end(), 0);
        std::fill(negativePTStamp.begin(), negativePTStamp.end(), 0);
        std::fill(binaryStamp.begin(), binaryStamp.end(), 0);
        ptStamp = 1;
    }
}

void MODEL_GENERATOR::initialiseBinaryClauseOccurrences(GATOM const& atom, bool negative) {
    unsigned a = atom.index;
    if (binaryStamp[a] != ptStamp) {
        binaryStamp[a] = ptStamp;
        posBinaryOccurrences[a] = negBinaryOccurrences[a] = 0;
    }
    // Binary: not satisfied and exactly two open literals (a must-be-true
    // positive body atom counts as decided in a rule).
    auto binaryRules = [&](OCCURRENCE_LISTS const& lists) {
        unsigned n = 0;
        for (std::uint32_t r : lists[a]) {
            RULE_COUNTERS const& rule = ruleCounters[r];
            if (rule.satisfied == NOT_SATISFIED && remaining(rule) == 2) ++n;
        }
        return n;
    };
    auto binaryConstraints = [&](OCCURRENCE_LISTS const& lists) {
        unsigned n = 0;
        for (std::uint32_t c : lists[a]) {
            OPEN_BODY const& open = constraintCounters.open[c];
            if (constraintCounters.satisfied[c] == NOT_SATISFIED && open.undefinedPosBody + open.undefinedNegBody == 2) ++n;
        }
        return n;
    };
    if (!negative)
        posBinaryOccurrences[a] += binaryRules(posBodyRules) + binaryConstraints(posBodyConstraints);
    else
        negBinaryOccurrences[a] +=
            binaryRules(headRules) + binaryRules(negBodyRules) + binaryConstraints(negBodyConstraints);
}

bool MODEL_GENERATOR::CalculateHeuristicValue(GATOM const& atom, bool negative, GINTERPRET& I,
                                              HeuristicCounters* counters, HeuristicCounters* complement) {
    std::size_t chosen = chosenAtomList.size();
    bool failed = false;
    if (counters) {
        ++lookaheads;
        failed = Lookahead(atom, negative, !negative, I);
        if (failed)
            ++inconsistentLookaheads;
        else if (counters != &currentCounters)
            assignCounts(*counters, currentCounters);
    }
    if (complement && !failed) {
        ++lookaheads;
        failed = Lookahead(atom, !negative, false, I);
        if (failed)
            ++inconsistentLookaheads;
        else if (complement != &currentCounters)
            assignCounts(*complement, currentCounters);
    }
    unchooseSince(chosen);
    return !failed;
}

bool MODEL_GENERATOR::Lookahead(GATOM const& atom, bool negative, bool asTrue, GINTERPRET& I) {
    unsigned a = atom.index;
    auto assumption = negative ? LOOKAHEAD_REUSE::ASSUME_FALSE
                      : asTrue ? LOOKAHEAD_REUSE::ASSUME_TRUE
                               : LOOKAHEAD_REUSE::ASSUME_MUST_BE_TRUE;
    bool reuse = lookaheadReuse.prepare(*this, I);
    bool consistent;
    if (LOOKAHEAD_REUSE::RESULT const* known = reuse ? lookaheadReuse.find(a, assumption) : nullptr) {
        if constexpr (INVARIANT_CHECKS) {
            if (++invariants.reusedResults % INVARIANT_SAMPLE_PERIOD == 0) {
                bool failed = !assumeAndUndo(a, assumption, I, false);
                if (!LOOKAHEAD_REUSE::matches(*known, currentCounters, failed))
                    InternalError("reused lookahead result differs from the lookahead");
            }
        }
        // Nothing this lookahead read has changed since: the same counters.
        LOOKAHEAD_REUSE::restore(*known, currentCounters);
        consistent = !known->failed;
    } else {
        consistent = assumeAndUndo(a, assumption, I, reuse);
    }
    if (consistent) return false;
    // The assumption failed: its opposite holds at this node.
    lookaheadQueue.push_back(PROPAGATION_ITEM(negative ? TV_MUST_BE_TRUE : TV_FALSE, atom));
    return true;
}

bool MODEL_GENERATOR::assumeAndUndo(unsigned a, LOOKAHEAD_REUSE::Assumption assumption, GINTERPRET& I,
                                    bool record) {
    std::size_t valuesFrom = I.trail.size() + 1, supportsFrom = supportTrail.items.size();
    I.openLevel();
    ++currentLevel;
    currentCounters.reset();
    bump(currentCounters.derivedAtoms);
    if (assumption == LOOKAHEAD_REUSE::ASSUME_FALSE) {
        assign(a, TV_FALSE, I);
    } else if (assumption == LOOKAHEAD_REUSE::ASSUME_TRUE) {
        assign(a, TV_TRUE_FROM_UNDEFINED, I);
        countNonHCFTrue(a);
    } else {
        countIntroducedMBT(a);
        assign(a, TV_MUST_BE_TRUE, I);
    }
    bool consistent = Propagate(I);
    if (currentCounters.hasCosts()) currentCounters.lookaheadCost = I.cost;
    if (record) lookaheadReuse.record(*this, I, a, assumption, valuesFrom, supportsFrom, !consistent, currentCounters);
    closeLevel(I, INVARIANT_CHECKS && ++invariants.lookaheadUndos % INVARIANT_SAMPLE_PERIOD == 0);
    return consistent;
}

bool MODEL_GENERATOR::LookaheadPropagate(GINTERPRET& I) {
    while (!lookaheadQueue.empty()) {
        PROPAGATION_ITEM item = lookaheadQueue.take();
        unsigned a = item.second.index;
        std::int32_t value = I.values[a];
        bool inconsistent = false;
        if (item.first == TV_FALSE) {
            if (value == TV_UNDEFINED) {
                bump(currentCounters.derivedAtoms);
                assign(a, TV_FALSE, I);
            } else if (value != TV_FALSE) {
                inconsistent = true;
            }
        } else if (item.first == TV_MUST_BE_TRUE) {
            if (value == TV_FALSE) {
                inconsistent = true;
            } else if (value == TV_UNDEFINED) {
                bump(currentCounters.derivedAtoms);
                countIntroducedMBT(a);
                assign(a, TV_MUST_BE_TRUE, I);
            }
        }
        if (inconsistent) {
            lookaheadQueue.clear();
            return false;
        }
    }
    return Propagate(I);
}

void MODEL_GENERATOR::restoreLevel(GINTERPRET& I) {
    // Only the search closes its levels here (a lookahead closes its own):
    // what the undo restores makes results read from it stale.
    lookaheadReuse.beforeUndo(*this, I, currentLevel);
    closeLevel(I, INVARIANT_CHECKS);
    lookaheadReuse.afterUndo(*this, I);
}

void MODEL_GENERATOR::closeLevel(GINTERPRET& I, bool check) {
    if constexpr (INVARIANT_CHECKS) {
        if (check) noteUndone(I);
    }
    --currentLevel;
    I.undoLevel();
    undoTrailsAbove(currentLevel);
    if constexpr (INVARIANT_CHECKS) {
        if (check) checkUndone(I);
    }
}

void MODEL_GENERATOR::undoTrailsAbove(unsigned level) {
    counterTrail.undo(static_cast<int>(level));
    supportTrail.undo(static_cast<int>(level));
    if (!boundTrail.empty()) boundTrail.undo(static_cast<int>(level));
}

// ---- The candidate list ----

MODEL_GENERATOR::HeuristicPT::HeuristicPT(MODEL_GENERATOR* generator, GINTERPRET* interpretation, unsigned cacheSize)
    : generator(generator) {
    reset(interpretation, cacheSize);
}

void MODEL_GENERATOR::HeuristicPT::reset(GINTERPRET* node, unsigned size) {
    interpretation = node;
    cacheSize = size == 0 ? 1 : size;
    cacheCount = 0;
    noPT = false;
    // The storage stays for the next node at this depth.
    order.clear();
    claimItems();
}

void MODEL_GENERATOR::HeuristicPT::claimItems() {
    std::vector<unsigned>& freeItems = generator->ptFreeItems;
    freeItems.clear();
    for (auto k = static_cast<unsigned>(generator->ptItems.size()); k > 0; --k) freeItems.push_back(k - 1);
}

void MODEL_GENERATOR::HeuristicPT::settle() {
    if (!OptionHeuristicsCanChooseComplementaryPT) return;  // the branch order is then fixed
    GreaterEqualHeuristic heuristic(&generator->heuristicSequence, &generator->combinationSequence);
    for (ENTRY& entry : order) {
        HeuristicItem const& item = generator->ptItems[entry.item];
        entry.complementFirst = item.hasComplement && heuristic.compare(item.counters, item.complement) < 0;
    }
}

std::vector<HeuristicItem> MODEL_GENERATOR::HeuristicPT::items() const {
    std::vector<HeuristicItem> list(order.size());
    for (std::size_t k = 0; k < order.size(); ++k) {
        list[k].atom = order[k].atom;
        list[k].negative = order[k].negative;
        list[k].hasComplement = order[k].hasComplement;
    }
    return list;
}

int MODEL_GENERATOR::HeuristicPT::compare(HeuristicItem& a, HeuristicItem const& b) const {
    GreaterEqualHeuristic heuristic(&generator->heuristicSequence, &generator->combinationSequence);
    if (OptionHeuristicsConsiderComplementaryPT) return heuristic.compareKeyed(a, b);
    return heuristic.compare(a.counters, b.counters);
}

void MODEL_GENERATOR::HeuristicPT::insertIntoCache(GATOM const& atom, bool negative, HeuristicCounters const* counters,
                                                   HeuristicCounters const* complement) {
    std::vector<HeuristicItem>& pool = generator->ptItems;
    std::vector<unsigned>& freeSlots = generator->ptFreeItems;
    // The newcomer is written into a free record, which it keeps only when
    // it joins the list. The pool never holds more than a full list and
    // one newcomer.
    bool fresh = freeSlots.empty();
    unsigned slot = fresh ? static_cast<unsigned>(pool.size()) : freeSlots.back();
    if (fresh) pool.emplace_back();
    HeuristicItem& item = pool[slot];
    item.atom = atom;
    item.negative = negative;
    assignCounts(item.counters, *counters);
    if (complement)
        assignCounts(item.complement, *complement);
    else if (item.hasComplement)
        item.complement = HeuristicCounters();
    item.hasComplement = complement != nullptr;
    item.keyed = item.looked = 0;
    auto take = [&] {
        if (fresh)
            fresh = false;
        else
            freeSlots.pop_back();
    };
    ENTRY const entry{atom, slot, negative, complement != nullptr, false};
    if (!order.empty() && compare(item, pool[order.back().item]) < 0) {
        // Worse than every entry: only a list that is not full takes it.
        if (cacheCount < cacheSize) {
            take();
            order.push_back(entry);
            ++cacheCount;
        } else if (fresh) {
            freeSlots.push_back(slot);
        }
        return;
    }
    // Entries of the list have all their keys, so that each newcomer's
    // comparisons with them are short.
    if (OptionHeuristicsConsiderComplementaryPT)
        GreaterEqualHeuristic(&generator->heuristicSequence, &generator->combinationSequence).setKeys(item);
    // In front of the first entry it beats or ties with.
    auto position = order.begin();
    while (position != order.end() && compare(item, pool[position->item]) < 0) ++position;
    take();
    order.insert(position, entry);
    if (cacheCount == cacheSize) {
        freeSlots.push_back(order.back().item);
        order.pop_back();
    } else {
        ++cacheCount;
    }
}

bool MODEL_GENERATOR::HeuristicPT::createPTs() {
    MODEL_GENERATOR& g = *generator;
    GINTERPRET& I = *interpretation;
    bool firstPT = true;
    cacheCount = 0;
    claimItems();
    unsigned const atoms = GINTERPRET::SIZE;
    std::vector<PT_CENSUS_ENTRY>& census = g.ptCensus;
    for (;;) {
        unsigned consistent = 0, inconsistent = 0;
        if (atoms == 0) return true;
        // Census: the candidates and their binary clauses. Every atom that
        // can become a candidate in this pass is undefined now (lookaheads
        // leave the values as they were, proved literals only decide atoms),
        // so the pass below visits only these.
        census.clear();
        std::uint64_t candidates = 0, sum = 0;
        auto both = [&g](unsigned a) {
            return std::uint64_t{g.posBinaryOccurrences[a]} + g.negBinaryOccurrences[a];
        };
        for (unsigned a = 0; a < atoms; ++a) {
            if (!I.isUndefined(GATOM(a))) continue;
            PT_CENSUS_ENTRY entry{a, false, false};
            if (!g.positivePTDone(a) && g.isPositivePT(GATOM(a), I)) {
                entry.positive = true;
                g.initialiseBinaryClauseOccurrences(GATOM(a), false);
                ++candidates;
                sum += both(a);
            }
            if (!g.negativePTDone(a) && g.isNegativePT(GATOM(a), I)) {
                entry.negative = true;
                g.initialiseBinaryClauseOccurrences(GATOM(a), true);
                ++candidates;
                sum += both(a);
            }
            census.push_back(entry);
        }
        // Below the top level only candidates with at least the average
        // number of binary clauses are looked ahead.
        std::uint64_t threshold = 0;
        if (candidates != 0 && g.currentLevel > 1) {
            threshold = sum / candidates;
            if (threshold == 0 && sum > 0) threshold = 1;
        }
        auto binary = [&g, &both](unsigned a) { return g.binaryStamp[a] == g.ptStamp ? both(a) : 0; };
        // Until a literal is proved, the node's values and counters are those
        // of the census, and so is every atom's being a PT.
        auto positivePT = [&](PT_CENSUS_ENTRY e) {
            return inconsistent == 0 ? e.positive : g.isPositivePT(GATOM(e.atom), I);
        };
        auto negativePT = [&](PT_CENSUS_ENTRY e) {
            return inconsistent == 0 ? e.negative : g.isNegativePT(GATOM(e.atom), I);
        };
        for (std::size_t i = 0; i < census.size(); ++i) {
            PT_CENSUS_ENTRY const e = census[i];
            unsigned k = e.atom;
            // The stored results of a candidate two ahead are fetched meanwhile.
            if (i + 2 < census.size()) g.lookaheadReuse.prefetch(census[i + 2].atom);
            if (!g.positivePTDone(k) && binary(k) >= threshold && positivePT(e)) {
                if (firstPT) ++g.choicePoints;
                if (!HandlePT(GATOM(k), false, consistent, inconsistent)) return false;
                firstPT = false;
            }
            if (!g.negativePTDone(k) && binary(k) >= threshold && negativePT(e)) {
                if (firstPT) ++g.choicePoints;
                if (!HandlePT(GATOM(k), true, consistent, inconsistent)) return false;
                firstPT = false;
            }
        }
        // A pass that only proved literals changed the candidates: again.
        if (consistent == 0 && inconsistent > 0) continue;
        settle();
        return true;
    }
}

bool MODEL_GENERATOR::HeuristicPT::HandlePT(GATOM const& atom, bool negative, unsigned& consistent,
                                            unsigned& inconsistent) {
    MODEL_GENERATOR& g = *generator;
    GINTERPRET& I = *interpretation;
    unsigned a = atom.index;
    (negative ? g.negativePTStamp : g.positivePTStamp)[a] = g.ptStamp;
    bool withComplement = OptionHeuristicsConsiderComplementaryPT;
    HeuristicCounters* complement = withComplement ? &g.complementCounters : nullptr;
    if (!g.CalculateHeuristicValue(atom, negative, I, &g.literalCounters, complement)) {
        ++inconsistent;
        return g.LookaheadPropagate(I);
    }
    ++consistent;
    insertIntoCache(atom, negative, &g.literalCounters, complement);
    if (!withComplement || negative) return true;

    // Partner: a's single supporting rule has a true body and one other
    // open head atom q. Then a false forces q true and q false forces a
    // true, so each lookahead serves as the other's complement.
    if (g.potentiallySupportingRules[a] != 1) return true;
    std::int64_t support = -1;
    for (std::uint32_t r : g.headRules[a]) {
        RULE_COUNTERS const& rule = g.ruleCounters[r];
        bool supports = rule.supportedHead != 0 ? g.ruleAtoms.head(r)[rule.supportedHead - 1u] == a
                                                : rule.satisfied == NOT_SATISFIED;
        if (supports) {
            support = r;
            break;
        }
    }
    if (support < 0) return true;
    RULE_COUNTERS const& rule = g.ruleCounters[static_cast<std::size_t>(support)];
    if (rule.undefinedHead != 2 || rule.undefinedPosBody + rule.undefinedNegBody != 0) return true;
    std::int64_t partner = -1;
    for (unsigned h : g.ruleAtoms.head(static_cast<std::size_t>(support)))
        if (h != a && I.isUndefined(GATOM(h))) {
            partner = h;
            break;
        }
    if (partner < 0) return true;
    auto q = static_cast<unsigned>(partner);
    if (g.positivePTDone(q)) return true;
    g.positivePTStamp[q] = g.ptStamp;
    if (g.potentiallySupportingRules[q] != 1) {
        if (g.CalculateHeuristicValue(GATOM(q), false, I, nullptr, &g.literalCounters)) {
            ++consistent;
        } else {
            ++inconsistent;
            if (!g.LookaheadPropagate(I)) return false;
        }
    }
    insertIntoCache(GATOM(q), false, &g.complementCounters, &g.literalCounters);
    return true;
}
