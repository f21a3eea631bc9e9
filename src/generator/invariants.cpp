// The generator's invariant checks: counters, supports and unfounded sets
// computed again from the interpretation and compared with what
// propagation keeps (see generator/invariant_checks.h).
#include <algorithm>
#include <cstdint>

#include "core/internal_error.h"
#include "generator/model_generator.h"

namespace {

// Only values above TV_MUST_BE_TRUE + 1 count as true. TV_MUST_BE_TRUE itself does not, so the
// negative-body loops test it on its own.
bool trueValue(std::int32_t value) { return value > TV_MUST_BE_TRUE + 1; }

}  // namespace

// Recounts rule r from the values and compares only what the rule's state makes binding. The
// satisfied flags are always compared. The open body counts are compared only while the body is
// not false, and the head and must-be-true counts only while nothing satisfies the rule. The
// supported head is compared whenever one is set.
void MODEL_GENERATOR::checkRuleCounters(std::size_t r, GINTERPRET const& I) const {
    RULE_COUNTERS const& c = ruleCounters[r];
    auto const& v = I.values;
    auto head = ruleAtoms.head(r);
    unsigned headOpen = 0, headMBT = 0, headTrue = 0, posOpen = 0, posMBT = 0, negOpen = 0;
    bool bodyFalse = false;
    for (unsigned h : head) {
        // A must-be-true head atom counts both as open and in headMBT, and the positive body
        // counts it the same way. In the negative body only undefined atoms are open.
        headOpen += v[h] == TV_UNDEFINED || v[h] == TV_MUST_BE_TRUE;
        headMBT += v[h] == TV_MUST_BE_TRUE;
        headTrue += trueValue(v[h]);
    }
    for (unsigned b : ruleAtoms.posBody(r)) {
        posOpen += v[b] == TV_UNDEFINED || v[b] == TV_MUST_BE_TRUE;
        posMBT += v[b] == TV_MUST_BE_TRUE;
        bodyFalse = bodyFalse || v[b] == TV_FALSE;
    }
    for (unsigned b : ruleAtoms.negBody(r)) {
        negOpen += v[b] == TV_UNDEFINED;
        bodyFalse = bodyFalse || v[b] == TV_MUST_BE_TRUE || trueValue(v[b]);
    }
    // Both flags can be set together: a false body atom and a true head atom give
    // SATISFIED_BY_BODY | SATISFIED_BY_HEAD.
    unsigned satisfied = (bodyFalse ? unsigned{SATISFIED_BY_BODY} : 0u) | (headTrue != 0 ? unsigned{SATISFIED_BY_HEAD} : 0u);
    bool same = c.satisfied == satisfied;
    if (same && !bodyFalse) same = c.undefinedPosBody == posOpen && c.undefinedNegBody == negOpen;
    if (same && satisfied == NOT_SATISFIED)
        same = c.undefinedHead == headOpen && c.mbtHead == headMBT && c.mbtPosBody == posMBT && c.supportedHead == 0;
    // supportedHead is a 1-based position in the head, and its bound is tested before head is
    // indexed. With head p, q, p and supportedHead 3, supported is p: p true passes, q true fails,
    // and the rule must be satisfied by the head alone.
    if (same && c.supportedHead != 0) {
        // The only true head atom (perhaps written more than once).
        same = satisfied == SATISFIED_BY_HEAD && c.supportedHead <= head.size();
        unsigned supported = same ? head[c.supportedHead - 1u] : 0;
        for (unsigned h : head)
            if (same && trueValue(v[h])) same = h == supported;
    }
    if (!same) InternalError("rule counters differ from the atom values");
}

// The same check for a constraint or weak constraint in the given counter arrays. Here only
// undefined atoms are open, so a must-be-true positive body atom is neither open nor false, and
// only the body can satisfy the record.
void MODEL_GENERATOR::checkConstraintCounters(CONSTRAINT_COUNTERS const& counters, RECORD_LITERALS const& atoms,
                                              std::size_t index, GINTERPRET const& I) const {
    auto const& v = I.values;
    unsigned posOpen = 0, negOpen = 0;
    bool bodyFalse = false;
    for (unsigned b : atoms.posBody(index)) {
        posOpen += v[b] == TV_UNDEFINED;
        bodyFalse = bodyFalse || v[b] == TV_FALSE;
    }
    for (unsigned b : atoms.negBody(index)) {
        negOpen += v[b] == TV_UNDEFINED;
        bodyFalse = bodyFalse || v[b] == TV_MUST_BE_TRUE || trueValue(v[b]);
    }
    OPEN_BODY const& open = counters.open[index];
    bool same = counters.satisfied[index] == (bodyFalse ? SATISFIED_BY_BODY : NOT_SATISFIED);
    if (same && !bodyFalse) same = open.undefinedPosBody == posOpen && open.undefinedNegBody == negOpen;
    if (!same) InternalError("constraint counters differ from the atom values");
}

// A rule with a supported head supports only that atom, and any other rule supports each head
// occurrence while it is not satisfied. Example: p in the head of an unsatisfied r1 and of r2
// whose supported head is q gives 1.
void MODEL_GENERATOR::checkSupport(unsigned atom) const {
    // One entry of the head list per occurrence of the atom in a head.
    unsigned support = 0;
    for (std::uint32_t r : headRules[atom]) {
        RULE_COUNTERS const& c = ruleCounters[r];
        if (c.supportedHead != 0)
            support += ruleAtoms.head(r)[c.supportedHead - 1u] == atom;
        else
            support += c.satisfied == NOT_SATISFIED;
    }
    if (potentiallySupportingRules[atom] != support) InternalError("potential support differs from the rule counters");
}

// Runs before the undo. It walks the value, support and counter trails back to the top level's
// marker and keeps what each will restore, for checkUndone to compare once the level is gone.
void MODEL_GENERATOR::noteUndone(GINTERPRET const& I) {
    INVARIANT_SCRATCH& s = invariants;
    s.values.clear();
    s.supports.clear();
    s.records.clear();
    for (std::size_t k = I.trail.size(); k > 0; --k) {
        std::int32_t atom = I.trail[k - 1].first;
        if (atom < 0) break;  // the marker that opened the level
        s.values.push_back(static_cast<unsigned>(atom));
    }
    // The counter and support trails open a level only at its first entry:
    // one whose last level is below the top has nothing to undo.
    auto const top = static_cast<int>(currentLevel);
    for (std::size_t k = supportTrail.level < top ? 0 : supportTrail.items.size(); k > 0; --k) {
        auto const& entry = supportTrail.items[k - 1];
        if (!entry.address) break;  // the marker of the top level
        // The entry's address gives the atom by its place in potentiallySupportingRules.
        std::size_t atom = entryOf(entry.address, potentiallySupportingRules.data(), potentiallySupportingRules.size());
        if (atom == potentiallySupportingRules.size()) InternalError("support trail entry outside the supports");
        s.supports.push_back(static_cast<unsigned>(atom));
    }
    for (std::size_t k = counterTrail.level < top ? 0 : counterTrail.items.size(); k > 0; --k) {
        auto const& entry = counterTrail.items[k - 1];
        if (!entry.address) break;
        using KIND = INVARIANT_SCRATCH::RECORD_KIND;
        auto note = [&](KIND kind, std::size_t index, std::size_t count) {
            if (index == count) return false;
            s.records.push_back({kind, static_cast<std::uint32_t>(index)});
            return true;
        };
        void const* at = entry.address;
        std::size_t constraints = constraintCounters.size(), weak = weakConstraintCounters.size();
        // The || chain stops at the first array that holds the address. A constraint's satisfied
        // and open entries give the same index, and a record noted twice is harmless, as it is
        // only tested against the stamps.
        if (note(KIND::RULE, entryOf(at, ruleCounters.data(), ruleCounters.size()), ruleCounters.size()) ||
            note(KIND::CONSTRAINT, entryOf(at, constraintCounters.satisfied.data(), constraints), constraints) ||
            note(KIND::CONSTRAINT, entryOf(at, constraintCounters.open.data(), constraints), constraints) ||
            note(KIND::WEAK_CONSTRAINT, entryOf(at, weakConstraintCounters.satisfied.data(), weak), weak) ||
            note(KIND::WEAK_CONSTRAINT, entryOf(at, weakConstraintCounters.open.data(), weak), weak))
            continue;
        InternalError("counter trail entry outside the record counters");
    }
}

// Runs after the undo, with newRound starting a fresh stamp generation. Every record holding a
// restored atom is recounted at most once, then the support of restored atoms and of atoms whose
// support was restored is checked.
void MODEL_GENERATOR::checkUndone(GINTERPRET const& I) {
    INVARIANT_SCRATCH& s = invariants;
    s.newRound(rules.size(), constraints.size(), weakConstraints.size());
    auto sortUnique = [](std::vector<unsigned>& atoms) {
        std::sort(atoms.begin(), atoms.end());
        atoms.erase(std::unique(atoms.begin(), atoms.end()), atoms.end());
    };
    // Duplicates are dropped so each atom's occurrence lists are walked once. An atom in both
    // lists still has its support compared twice, which only repeats the comparison.
    sortUnique(s.values);
    sortUnique(s.supports);
    for (unsigned a : s.values) {
        for (OCCURRENCE_LISTS const* lists : {&headRules, &posBodyRules, &negBodyRules})
            for (std::uint32_t r : (*lists)[a])
                if (s.firstCheck(s.ruleStamp, r)) checkRuleCounters(r, I);
        for (OCCURRENCE_LISTS const* lists : {&posBodyConstraints, &negBodyConstraints})
            for (std::uint32_t c : (*lists)[a])
                if (s.firstCheck(s.constraintStamp, c)) checkConstraintCounters(constraintCounters, constraintAtoms, c, I);
        for (OCCURRENCE_LISTS const* lists : {&posBodyWeakConstraints, &negBodyWeakConstraints})
            for (std::uint32_t w : (*lists)[a])
                if (s.firstCheck(s.weakStamp, w))
                    checkConstraintCounters(weakConstraintCounters, weakConstraintAtoms, w, I);
        checkSupport(a);
    }
    for (unsigned a : s.supports) checkSupport(a);
    // A record's counters change only while one of its atoms changes value:
    // the lookahead store relies on it.
    for (INVARIANT_SCRATCH::RECORD record : s.records) {
        std::vector<std::uint32_t> const& stamps = record.kind == INVARIANT_SCRATCH::RULE         ? s.ruleStamp
                                                   : record.kind == INVARIANT_SCRATCH::CONSTRAINT ? s.constraintStamp
                                                                                                  : s.weakStamp;
        // A noted record whose stamp is not the current one was reached from no restored atom.
        if (stamps[record.index] != s.stamp) InternalError("record counters changed while none of its atoms did");
    }
}

void MODEL_GENERATOR::checkUnfounded(unsigned component, GINTERPRET const& I) {
    std::vector<unsigned>& fromScratch = invariants.unfounded;
    fromScratch.clear();
    findUnfoundedFromScratch(component, I, fromScratch);
    // Compared as vectors, so both lists must agree in order, not only as sets.
    if (fromScratch != foundedSources.unfounded) InternalError("incremental unfounded set differs from the full check");
    // Sources acyclic: each body atom in the component founded before the
    // atom it founds.
    FOUNDED_SOURCES const& s = foundedSources;
    for (unsigned x : groundGraph->getComponentMembers(component)) {
        std::uint32_t r = s.source[x];
        if (r == FOUNDED_SOURCES::NONE) continue;
        // The source rule must name x as the atom it founds, and every body atom needs a source of
        // strictly lower rank: x of rank 5 with a body atom of rank 5 fails.
        bool ordered = s.inHead[r] == x;
        for (unsigned b : s.body(r)) ordered = ordered && s.source[b] != FOUNDED_SOURCES::NONE && s.rank[b] < s.rank[x];
        if (!ordered) InternalError("founded sources out of rank order");
    }
}
