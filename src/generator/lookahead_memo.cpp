// Keeping, handing out and invalidating the results of lookaheads across
// search nodes (see generator/lookahead_memo.h).
#include <algorithm>

#include "generator/model_generator.h"

void MODEL_GENERATOR::resetLookaheadMemo() {
    // Aggregate bounds, unfounded-set checks and costs are read by
    // propagation beyond the records of the changed atoms: such programs
    // always look ahead afresh. So do programs with constraints: each
    // constraint puts its atoms on one more list, a kept result then
    // depends on many records, and the search touches one of them at
    // nearly every node (measured on colouring and n-queens: slower, and
    // several times the memory).
    bool covered = !hasAggregates && !gusActive && weakConstraints.empty() && !hasWeakConstraints &&
                   constraints.empty();
    lookaheadMemo.reset(covered, GINTERPRET::SIZE, rules.size(), constraints.size());
}

void MODEL_GENERATOR::memoAtomChanged(unsigned atom) {
    LOOKAHEAD_MEMO& memo = lookaheadMemo;
    if (memo.registrations == 0) return;
    auto touchRules = [&](OCCURRENCE_LISTS const& lists) {
        if (atom < lists.atoms())
            for (std::uint32_t r : lists[atom]) memo.touch(r);
    };
    auto touchConstraints = [&](OCCURRENCE_LISTS const& lists) {
        if (atom < lists.atoms())
            for (std::uint32_t c : lists[atom]) memo.touch(std::size_t{memo.rules} + c);
    };
    touchRules(headRules);
    touchRules(posBodyRules);
    touchRules(negBodyRules);
    touchConstraints(posBodyConstraints);
    touchConstraints(negBodyConstraints);
    memo.touch(std::size_t{memo.rules} + memo.constraints + atom);
}

void MODEL_GENERATOR::syncLookaheadMemo(GINTERPRET const& I) {
    LOOKAHEAD_MEMO& memo = lookaheadMemo;
    for (; memo.valueScan < I.trail.size(); ++memo.valueScan) {
        std::int32_t atom = I.trail[memo.valueScan].first;
        if (atom >= 0) memoAtomChanged(static_cast<unsigned>(atom));
    }
    auto const& supports = supportTrail.items;
    for (; memo.supportScan < supports.size(); ++memo.supportScan) {
        unsigned const* address = supports[memo.supportScan].address;
        if (address) memoAtomChanged(static_cast<unsigned>(address - potentiallySupportingRules.data()));
    }
}

bool MODEL_GENERATOR::reuseLookahead(unsigned atom, unsigned kind, GINTERPRET const& I) {
    LOOKAHEAD_MEMO& memo = lookaheadMemo;
    if (!memo.enabled || !I.trailing) return false;
    syncLookaheadMemo(I);
    std::uint32_t slot = memo.slotOf[LOOKAHEAD_MEMO::key(atom, kind)];
    if (slot == LOOKAHEAD_MEMO::NONE) return false;
    ++memo.repeats;
    if (!memo.entries[slot].valid) {
        if (memo.repeats % LOOKAHEAD_MEMO::TRIAL == 0 &&
            memo.reuses * 100 < memo.repeats * LOOKAHEAD_MEMO::REUSED_PERCENT)
            memo.reset(false, 0, 0, 0);
        return false;
    }
    currentCounters = memo.entries[slot].result;
    ++memo.reuses;
    return true;
}

void MODEL_GENERATOR::storeLookahead(unsigned atom, unsigned kind, std::size_t valueMark, std::size_t supportMark,
                                     GINTERPRET const& I) {
    LOOKAHEAD_MEMO& memo = lookaheadMemo;
    if (!memo.enabled || !I.trailing) return;
    if (memo.registrations > LOOKAHEAD_MEMO::REGISTRATION_LIMIT || memo.storeCount == LOOKAHEAD_MEMO::NONE) {
        // Start afresh; the trails up to the lookahead are then read already.
        resetLookaheadMemo();
        memo.valueScan = valueMark;
        memo.supportScan = supportMark;
    }
    std::uint32_t key = LOOKAHEAD_MEMO::key(atom, kind);
    std::uint32_t& slot = memo.slotOf[key];
    if (slot == LOOKAHEAD_MEMO::NONE) {
        slot = static_cast<std::uint32_t>(memo.entries.size());
        memo.entries.emplace_back();
        memo.entries.back().key = key;
    }
    LOOKAHEAD_MEMO::ENTRY& entry = memo.entries[slot];
    ++entry.version;  // earlier registrations of the slot are stale from now on
    entry.result = currentCounters;
    entry.level = currentLevel - 1;  // the node's level; the lookahead runs one below
    entry.valid = true;
    memo.stored.emplace_back(entry.level, slot);

    std::uint32_t const store = memo.storeCount++;
    auto registerOn = [&](std::size_t r) {
        if (memo.registeredBy[r] == store) return;
        memo.registeredBy[r] = store;
        memo.registerOn(r, slot);
    };
    auto dependOn = [&](unsigned a) {
        bool occurs = false;
        auto rulesOf = [&](OCCURRENCE_LISTS const& lists) {
            if (a < lists.atoms())
                for (std::uint32_t r : lists[a]) registerOn(r), occurs = true;
        };
        auto constraintsOf = [&](OCCURRENCE_LISTS const& lists) {
            if (a < lists.atoms())
                for (std::uint32_t c : lists[a]) registerOn(std::size_t{memo.rules} + c), occurs = true;
        };
        rulesOf(headRules);
        rulesOf(posBodyRules);
        rulesOf(negBodyRules);
        constraintsOf(posBodyConstraints);
        constraintsOf(negBodyConstraints);
        // A change of the atom touches its records; an atom in no record
        // stands for itself.
        if (!occurs) registerOn(std::size_t{memo.rules} + memo.constraints + a);
    };
    // Every atom whose value or support the lookahead changed.
    for (std::size_t k = valueMark; k < I.trail.size(); ++k)
        if (I.trail[k].first >= 0) dependOn(static_cast<unsigned>(I.trail[k].first));
    auto const& supports = supportTrail.items;
    for (std::size_t k = supportMark; k < supports.size(); ++k)
        if (supports[k].address) dependOn(static_cast<unsigned>(supports[k].address - potentiallySupportingRules.data()));
}

void MODEL_GENERATOR::lookaheadMemoBacktracked(GINTERPRET const& I) {
    LOOKAHEAD_MEMO& memo = lookaheadMemo;
    if (!memo.enabled) return;
    // Undone changes restore what stored results read before them; only
    // the trail positions must follow.
    memo.valueScan = std::min(memo.valueScan, I.trail.size());
    memo.supportScan = std::min(memo.supportScan, supportTrail.items.size());
    while (!memo.stored.empty() && memo.stored.back().first > currentLevel) {
        memo.entries[memo.stored.back().second].valid = false;
        memo.stored.pop_back();
    }
}
