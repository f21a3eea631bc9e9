/*
 * Holds, per predicate and argument, a count of distinct values, filled lazily by
 * computeSelectivity and dropped by reset, resetNotComplete or initialiseDictionary. computedList
 * records each predicate marked computed, so that resets visit only those entries. Counting walks
 * ranges of EDB or of both parts of I, using seenPairs to count each (term, argument) pair once;
 * recursive predicates get size^(1/arity) instead.
 */
#include "grounder/selectivity_dictionary.h"

#include <cmath>

#include "core/program.h"

std::unique_ptr<DBDICTIONARY> dictionary;

// Sized from the predicate table at construction; a predicate index at or beyond nPredicates makes
// the methods below return early, answer 0 or report not computed.
DBDICTIONARY::DBDICTIONARY() : nPredicates(ATOM::Predicates.size()), computed(nPredicates, 0), distinct(nPredicates) {
    for (unsigned p = 0; p < nPredicates; ++p) distinct[p].assign(ATOM::Predicates.arities[p], 0.0);
    seenPairs.reserve(100);
}

DBDICTIONARY::DBDICTIONARY(DBDICTIONARY const& other)
    : nPredicates(other.nPredicates), computed(nPredicates, 0), distinct(nPredicates) {
    for (unsigned p = 0; p < nPredicates; ++p) distinct[p].assign(other.distinct[p].size(), 0.0);
}

// Never asked: no cursor looks for a run while no run is built.
void DBDICTIONARY::findFirstArgumentRun(FIRST_ARGUMENT_PART, unsigned, ATOMSET const&, TERM const&,
                                       ATOMSET::FIND_RESULT&) {}

void DBDICTIONARY::initialiseDictionary() {
    for (unsigned p : computedList) reset(p);
    computedList.clear();
}

void DBDICTIONARY::reset(unsigned predicate) {
    if (predicate >= nPredicates || !computed[predicate]) return;
    computed[predicate] = 0;
    for (double& count : distinct[predicate]) count = 0.0;
}

void DBDICTIONARY::resetNotComplete(bool const* complete) {
    std::size_t kept = 0;
    for (unsigned p : computedList) {
        // reset leaves a predicate in computedList with its flag at 0, so such entries are skipped
        // here and dropped by the compaction.
        if (!computed[p]) continue;  // reset meanwhile
        // Compacts in place, keeping order: the list [3, 5, 7] with only 5 not complete becomes
        // [3, 7].
        if (complete[p])
            computedList[kept++] = p;
        else
            reset(p);
    }
    computedList.resize(kept);
}

void DBDICTIONARY::markComputed(unsigned predicate) {
    if (computed[predicate]) return;
    computed[predicate] = 1;
    computedList.push_back(predicate);
}

double DBDICTIONARY::distinctValues(unsigned predicate, unsigned argument) const {
    if (predicate >= nPredicates || argument >= distinct[predicate].size()) return 0.0;
    return distinct[predicate][argument];
}

void DBDICTIONARY::computeSelectivity(ATOM const& literalAtom, bool recursive, unsigned size, bool skipCount,
                                      INTERPRET const* delta) {
    unsigned p = literalAtom.getPredicate();
    if (p >= nPredicates) return;
    // Marked before counting, so even a call that counts nothing leaves the entry computed with
    // its zeros or its estimate.
    markComputed(p);
    // Only a final extension is counted; walking the ranges otherwise would
    // count nothing.
    if (!skipCount && !recursive) {
        ATOMSET::FIND_RESULT range;
        if (literalAtom.getType() == PREDICATE_NAMES::TYPE_EDB) {
            EDB.find(literalAtom, range);
            computeSelectivity(literalAtom, range, skipCount, recursive);
        } else {
            // A derived predicate's atoms may lie in both parts of I; seenPairs spans both walks,
            // so a value seen in each is counted once.
            I.undefined.find(literalAtom, range);
            computeSelectivity(literalAtom, range, skipCount, recursive);
            I.positive.find(literalAtom, range);
            computeSelectivity(literalAtom, range, skipCount, recursive);
        }
    }
    (void)delta;  // the increment is only walked for a recursive predicate, which is estimated, not counted
    unsigned arity = ATOM::Predicates.arities[p];
    if (recursive && !skipCount && arity > 0) {
        // With size 1000 and arity 3, every argument gets 1000^(1/3) = 10; arity 0 has no argument
        // to set.
        double estimate = std::pow(static_cast<double>(size), 1.0 / arity);
        for (double& count : distinct[p]) count = estimate;
    }
    // Cleared after each computation, so the next predicate starts with no seen pairs.
    seenPairs.clear();
}

void DBDICTIONARY::computeSelectivity(ATOM const& literalAtom, ATOMSET::FIND_RESULT& range, bool skipCount,
                                      bool recursive) {
    if (skipCount || recursive) return;
    TERMS const* pattern = literalAtom.getParams();
    if (!pattern) return;
    std::vector<double>& counts = distinct[literalAtom.getPredicate()];
    for (; !range.atEnd(); range.advance()) {
        TERMS const* args = range->getParams();
        if (!args) continue;
        for (unsigned i = 0; i < args->size() && i < pattern->size(); ++i) {
            if (!(*pattern)[i].isVariable()) continue;
            // The key puts the term's index in the upper 32 bits and the argument position in the
            // lower, e.g. term index 7 at argument 2 gives (7 << 32) | 2; positions where the
            // pattern holds a constant keep a count of 0.
            std::uint64_t pair = (static_cast<std::uint64_t>(static_cast<std::uint32_t>((*args)[i].index)) << 32) | i;
            if (seenPairs.insert(pair).second) counts[i] += 1.0;
        }
    }
}

double DBDICTIONARY::getSelectivity(ATOM const& literalAtom, bool recursive, unsigned argument, unsigned size,
                                    INTERPRET const* delta) {
    unsigned p = literalAtom.getPredicate();
    if (!isComputed(p)) computeSelectivity(literalAtom, recursive, size, false, delta);
    return distinctValues(p, argument);
}
