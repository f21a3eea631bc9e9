#pragma once
// What one lookahead caused, and how two lookaheads are compared.
//
// Propagation increments the counts of the generator's current
// `HeuristicCounters` record; a lookahead copies that record out. The search
// orders its candidates with `GreaterEqualHeuristic`, which walks a sequence
// of comparison indices and takes the first one that tells two records
// apart. With complements looked ahead, each candidate's record is first
// combined with its complement's under a combination type.
//
// All count arithmetic is 32-bit with wrap-around (done on unsigned values,
// so it is defined); costs compare level by level from the highest level
// down as unsigned numbers.
#include <cstdint>
#include <vector>

#include "core/cost.h"
#include "core/gatom.h"

// Adds `by` to a count with 32-bit wrap-around (counts run over the whole
// search when nothing resets them).
inline void bump(int& count, int by = 1) {
    count = static_cast<int>(static_cast<unsigned>(count) + static_cast<unsigned>(by));
}

struct HeuristicCounters {
    int mbtEliminated = 0;         // must-be-true atoms made true (E1)
    int mbtEliminated2 = 0;        // of those, atoms with 2 potentially supporting rules (E2)
    int mbtEliminated3 = 0;        // the same for 3 (E3)
    int mbtIntroduced = 0;         // atoms made must-be-true (I1)
    int mbtIntroduced2 = 0;        // of those, atoms with 2 potentially supporting rules (I2)
    int mbtIntroduced3 = 0;        // the same for 3 (I3)
    int satisfiedClauses = 0;      // rules and constraints that became satisfied
    int satisfiedCritical = 0;     // satisfied constraints, and rules satisfied with nothing open in head or body
    int closedRules = 0;           // unsatisfied rules whose open body or open head reached 0
    int derivedAtoms = 0;          // atoms given a value, the assumed one included
    int supportedNonHcfHeads = 0;  // rules outside HCF components, satisfied by the head, whose body became true
    int nonHcfAtomsTrue = 0;       // atoms made true in cyclic, not head-cycle-free components
    COST lookaheadCost;            // the interpretation's cost after the lookahead; no levels = absent
    COST satisfiedWeakCost;        // per level the weights of weak constraints that became satisfied; no levels = absent

    // Zero counts; both cost vectors with `levels` zero entries (absent
    // when `levels` is 0).
    explicit HeuristicCounters(unsigned levels = 0) : lookaheadCost(levels), satisfiedWeakCost(levels) {}

    bool hasCosts() const { return lookaheadCost.count() != 0; }

    // Every count and every cost entry back to 0; the cost vectors keep
    // their length (and their storage).
    void reset();

    // A copy with every count and every cost entry multiplied by k.
    HeuristicCounters operator*(int k) const;
};

// One entry of the candidate list of a search node.
struct HeuristicItem {
    static constexpr unsigned KEYS = 16;  // sequence positions that can have a key

    GATOM atom;                     // the candidate's atom
    bool negative = false;          // the candidate is the negative literal
    HeuristicCounters counters;     // the lookahead of the literal
    HeuristicCounters complement;   // the lookahead of the complement, when `hasComplement`
    bool hasComplement = false;     // the complement was looked ahead
    // Per position i of the comparison sequence with bit i of `keyed` set:
    // the value whose wrapped difference between two candidates is the
    // comparison at that position (see GreaterEqualHeuristic::compareKeyed).
    // Bit i of `looked` says whether position i was looked at yet.
    int keys[KEYS] = {};
    std::uint32_t keyed = 0;
    std::uint32_t looked = 0;
};

class GreaterEqualHeuristic {
public:
    // Both sequences are the generator's; `combination` runs in step with
    // `sequence` and may be shorter only when the item form is never used.
    GreaterEqualHeuristic(std::vector<unsigned> const* sequence, std::vector<unsigned> const* combination)
        : sequence(sequence), combination(combination) {}

    // Positive: a is better under `index`; negative: b is; 0: no
    // difference. An index of 1000 or more is index - 1000 reversed. An
    // index without a meaning writes "<index>: Invalid heuristic comparison
    // index." on the error stream and ends the run with status 1.
    int compareByIndex(unsigned index, HeuristicCounters const& a, HeuristicCounters const& b) const;

    // The same for two candidates, each combined with its complement under
    // combination type `type`.
    int compareByIndex(unsigned index, unsigned type, HeuristicItem const& A, HeuristicItem const& B) const;

    // The first non-zero answer of the counters form along `sequence`; 0
    // when all are 0.
    int compare(HeuristicCounters const& a, HeuristicCounters const& b) const;

    // The first non-zero answer of the item form along `sequence` with
    // `combination` in step; 0 when all are 0.
    int compare(HeuristicItem const& A, HeuristicItem const& B) const;

    // The same answer, taken from keys where both items have one: most
    // positions answer with the difference of one value per item, and a
    // candidate is compared with several others, so its combined values are
    // worth keeping. A's keys are computed as far as the comparison goes.
    int compareKeyed(HeuristicItem& A, HeuristicItem const& B) const;
    // Computes every key of X (for a candidate that stays in a list).
    void setKeys(HeuristicItem& X) const;

    // One combined value of a quantity on the literal's record (`literal`)
    // and on its complement's (`complement`); 0 for a type above 8.
    int CombineHeuristics(unsigned type, int literal, int complement) const;

    // A's counters combined with A's complement counters (a zero record for
    // a type above 8).
    HeuristicCounters CombineHeuristics(unsigned type, HeuristicItem const& A) const;

    // Exactly one of the combined records of A and B has no eliminated
    // must-be-true atom.
    bool exactlyOneHCHasNoMBTEliminated(unsigned type, HeuristicItem const& A, HeuristicItem const& B) const;

private:
    // The value of X that answers `index` under combination `type` by
    // difference; false when the answer is not of that form.
    bool itemKey(unsigned index, unsigned type, HeuristicItem const& X, int& key) const;
    // Looks at position i of X's keys, once; true when X has a key there.
    bool lookAtKey(HeuristicItem& X, std::size_t i) const;

    std::vector<unsigned> const* sequence;     // comparison indices
    std::vector<unsigned> const* combination;  // combination types, in step with `sequence`
};
