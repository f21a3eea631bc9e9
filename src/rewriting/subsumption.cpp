#include "rewriting/subsumption.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "rewriting/literal_kinds.h"

namespace {

using LITERAL = TLITERAL<ATOM>;
using RULE = TRULE<ATOM, LITERAL>;
using SUBSTITUTION = std::vector<std::pair<TERM, TERM>>;  // (variable of r1, term of r2)
using PART = std::vector<LITERAL>;                         // a head (as positive literals) or a body

TERM const* imageOf(SUBSTITUTION const& s, TERM const& variable) {
    for (auto const& [from, to] : s)
        if (from == variable) return &to;
    return nullptr;
}

bool isAggregateLiteral(LITERAL const& l) { return isAggregateAtom(l.atom) || l.atom.isAggregate(); }

// Whether `l1` maps onto `l2` consistently with `s`; `s` is not changed.
bool existsMatching(LITERAL const& l1, LITERAL const& l2, SUBSTITUTION const& s) {
    if (isAggregateLiteral(l1) || isAggregateLiteral(l2)) return false;
    if (l1.atom.getPredicate() != l2.atom.getPredicate() || l1.negative != l2.negative) return false;
    unsigned const arity = l1.atom.getArity();
    if (arity == 0) return true;
    if (l2.atom.getArity() != arity) return false;
    SUBSTITUTION extension;  // pairs met in this literal that `s` does not hold
    for (unsigned k = 0; k < arity; ++k) {
        TERM const& t1 = l1.atom.getParam(k);
        TERM const& t2 = l2.atom.getParam(k);
        if (!t1.isVariable()) {
            if (t2.isVariable() || t2 != t1) return false;
            continue;
        }
        TERM const* image = imageOf(s, t1);
        if (!image) image = imageOf(extension, t1);
        if (!image)
            extension.emplace_back(t1, t2);
        else if (*image != t2)
            return false;
    }
    return true;
}

// Pairs every variable argument of `l1` that `s` does not bind yet with the
// argument of `l2` at its position.
void updateSubstitution(SUBSTITUTION& s, LITERAL const& l1, LITERAL const& l2) {
    for (unsigned k = 0; k < l1.atom.getArity(); ++k) {
        TERM const& t1 = l1.atom.getParam(k);
        if (t1.isVariable() && !imageOf(s, t1)) s.emplace_back(t1, l2.atom.getParam(k));
    }
}

bool isSymmetricBuiltin(ATOM const& atom) {
    int const code = builtinCodeOf(atom);
    return code == BUILTIN_EQ || code == BUILTIN_NE || code == BUILTIN_PLUS || code == BUILTIN_TIMES;
}

// The number of ways (0, 1 or 2) `l1` maps onto `l2`; extends `s` by the
// first way found.
unsigned Match(LITERAL const& l1, LITERAL const& l2, SUBSTITUTION& s) {
    unsigned ways = 0;
    bool const direct = existsMatching(l1, l2, s);
    if (direct) {
        updateSubstitution(s, l1, l2);
        ways = 1;
    }
    if (isSymmetricBuiltin(l1.atom) && l2.atom.getPredicate() == l1.atom.getPredicate() && l2.atom.getArity() >= 2) {
        std::vector<TERM> exchanged = l2.atom.getParams()->toVector();
        std::swap(exchanged[0], exchanged[1]);
        LITERAL swapped(l2.atom, l2.negative);
        swapped.atom.setParams(&exchanged);
        if (existsMatching(l1, swapped, s)) {
            ++ways;
            if (!direct) updateSubstitution(s, l1, swapped);
        }
    }
    return ways;
}

// The number of ways `l1` maps onto the literals of `part`, each tried on
// its own copy of `s`; `candidate` becomes the last literal that matched.
template <class LITERALS>
unsigned countCandidates(LITERAL const& l1, LITERALS const& part, LITERAL const*& candidate,
                         SUBSTITUTION const& s) {
    unsigned count = 0;
    candidate = nullptr;
    for (LITERAL const& c : part) {
        SUBSTITUTION trial = s;
        unsigned const ways = Match(l1, c, trial);
        count += ways;
        if (ways != 0) candidate = &c;
    }
    return count;
}

unsigned unboundVariables(ATOM const& atom, SUBSTITUTION const& s) {
    std::vector<TERM> seen;
    for (unsigned k = 0; k < atom.getArity(); ++k) {
        TERM const& t = atom.getParam(k);
        if (t.isVariable() && !imageOf(s, t) && std::find(seen.begin(), seen.end(), t) == seen.end())
            seen.push_back(t);
    }
    return static_cast<unsigned>(seen.size());
}

// Whether `a` has more variables that `s` does not bind than `b`.
bool moreNotYetInstantiatedVars(LITERAL const& a, LITERAL const& b, SUBSTITUTION const& s) {
    if (a.atom.getArity() == 0) return false;
    if (b.atom.getArity() == 0) return true;
    return unboundVariables(a.atom, s) > unboundVariables(b.atom, s);
}

// The literal of `part1` with the fewest candidates in `part2` (`chosen`,
// with its last candidate); 0 as soon as a literal has none.
template <class LITERALS>
unsigned calculateMinCandidates(PART const& part1, LITERALS const& part2, std::size_t& chosen,
                                LITERAL const*& candidate, SUBSTITUTION const& s) {
    chosen = 0;
    unsigned best = countCandidates(part1[0], part2, candidate, s);
    if (best == 0) return 0;
    for (std::size_t i = 1; i < part1.size(); ++i) {
        LITERAL const* c = nullptr;
        unsigned const count = countCandidates(part1[i], part2, c, s);
        if (count == 0) return 0;
        if (count < best || (count == best && moreNotYetInstantiatedVars(part1[i], part1[chosen], s))) {
            chosen = i;
            best = count;
            candidate = c;
        }
    }
    return best;
}

PART headLiterals(RULE const& rule) {
    PART head;
    if (rule.head)
        for (ATOM const& atom : *rule.head) head.emplace_back(atom, false);
    return head;
}

// Binds `part[chosen]` to `candidate` and removes the first literal equal
// to it from `part`.
void bindAndRemove(PART& part, std::size_t chosen, LITERAL const& candidate, SUBSTITUTION& s) {
    Match(part[chosen], candidate, s);
    part.erase(std::find(part.begin(), part.end(), part[chosen]));
}

}  // namespace

bool subsumes(RULE const& r1, RULE const& r2) {
    SUBSTITUTION s;
    PART head = headLiterals(r1);  // the working copy of r1, shrinking as literals are bound
    PART body = r1.body ? PART(r1.body->begin(), r1.body->end()) : PART();
    PART const head2 = headLiterals(r2);
    for (;;) {
        if (head.empty() && body.empty()) return true;
        unsigned a = 0;
        unsigned b = 0;
        std::size_t headChosen = 0;
        std::size_t bodyChosen = 0;
        LITERAL const* headCandidate = nullptr;
        LITERAL const* bodyCandidate = nullptr;
        if (!head.empty()) {
            if (head2.empty()) return false;
            a = calculateMinCandidates(head, head2, headChosen, headCandidate, s);
            if (a == 0) return false;
        }
        if (!body.empty()) {
            if (!r2.body) return false;
            b = calculateMinCandidates(body, *r2.body, bodyChosen, bodyCandidate, s);
            if (b == 0) return false;
        }
        bool const takeHead =
            a != 0 && (b == 0 || a < b || (a == b && moreNotYetInstantiatedVars(head[headChosen], body[bodyChosen], s)));
        if (takeHead)
            bindAndRemove(head, headChosen, *headCandidate, s);
        else
            bindAndRemove(body, bodyChosen, *bodyCandidate, s);
    }
}

bool SubsumptionCheckingRewriting(std::vector<RULE>& rules) {
    // After rule i is deleted the order of checks starts again from the
    // first rule, but every pair of rules before position i is already
    // known to be unrelated and stays so (the pass only deletes, and the
    // test depends on the two rules alone): going on at position i gives
    // the same result without the repeated work.
    std::size_t i = 0;
    while (i < rules.size()) {
        bool deletedOuter = false;
        for (std::size_t j = i + 1; j < rules.size();) {
            if (subsumes(rules[j], rules[i])) {
                rules.erase(rules.begin() + static_cast<std::ptrdiff_t>(i));
                deletedOuter = true;
                break;
            }
            if (subsumes(rules[i], rules[j]))
                rules.erase(rules.begin() + static_cast<std::ptrdiff_t>(j));
            else
                ++j;
        }
        if (!deletedOuter) ++i;
    }
    return true;
}
