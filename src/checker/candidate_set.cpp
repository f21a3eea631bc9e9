#include "checker/candidate_set.h"

#include <algorithm>

bool isAggregateAtom(unsigned atom) {
    // The range test comes first, so an atom at or beyond GATOM::count() never indexes the table
    // and reads as not an aggregate atom.
    return atom < GATOM::count() &&
           GATOM::i2hTable[atom]->first.getType() == PREDICATE_NAMES::TYPE_AGGREGATE;
}

namespace {

bool isCandidate(GINTERPRET const& I, unsigned atom) {
    return isTrueAtom(I, GATOM(atom)) && !isAggregateAtom(atom);
}

}  // namespace

unsigned fillStartingSet(GINTERPRET const& I, GATOMSET& X) {
    // Bounded by both the interpretation size and X's size, so neither array is read or written
    // past its end.
    std::size_t end = std::min<std::size_t>(GINTERPRET::SIZE, X.size());
    unsigned count = 0;
    for (std::size_t a = 0; a < end; ++a)
        if (isCandidate(I, static_cast<unsigned>(a))) {
            X[a] = 1;
            ++count;
        }
    return count;
}

unsigned fillStartingSet(GINTERPRET const& I, std::span<unsigned const> atoms, GATOMSET& X) {
    unsigned count = 0;
    for (unsigned a : atoms)
        if (a < X.size() && isCandidate(I, a)) {
            X[a] = 1;
            ++count;
        }
    return count;
}

void collectMembers(GATOMSET const& X, std::vector<unsigned>& members) {
    members.clear();
    for (std::size_t a = 0; a < X.size(); ++a)
        if (X[a]) members.push_back(static_cast<unsigned>(a));
}

void collectMembers(GATOMSET const& X, std::span<unsigned const> atoms, std::vector<unsigned>& members) {
    members.clear();
    for (unsigned a : atoms)
        if (isMember(X, GATOM(a))) members.push_back(a);
}

void removeAll(std::span<unsigned const> atoms, GATOMSET& X) {
    for (unsigned a : atoms)
        if (a < X.size()) X[a] = 0;
}

bool bodyHoldsOutside(GROUND_RULE const& rule, GINTERPRET const& I, GATOMSET const& X) {
    if (!rule.body) return true;
    GROUND_BODY const& body = *rule.body;
    for (auto l = body.begin(); l != body.pos_end(); ++l)
        if (isFalseAtom(I, l->atom) || isMember(X, l->atom)) return false;
    for (auto l = body.neg_begin(); l != body.end(); ++l)
        if (isTrueAtom(I, l->atom)) return false;
    return true;
}
