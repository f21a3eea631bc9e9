#pragma once
// Run-time checks of the generator's incremental structures, built in with
// the KALDRO_INVARIANTS build option (off by default: the release build
// compiles every call away).
//
// Propagation keeps counters, supports, founded sources and lookahead
// results up to date change by change instead of computing them from the
// interpretation; each is correct only while its invariant holds. With the
// checks built in, the generator computes a part of them again from
// scratch and compares:
// - after a search level closes, the counters of every record with an atom
//   whose value the undo restored, and the potential support of those atoms
//   and of the atoms whose support it restored (also after a sample of the
//   levels lookaheads close);
// - after every incremental unfounded-set check, its unfounded atoms against
//   the check from scratch, and the ranks of the founded sources;
// - a sample of the lookahead results handed out again, against the
//   lookahead run anew;
// - every support trail entry the lookahead store reads, against the bounds
//   of the support counts.
// A difference ends the run through InternalError (status 99).
#include <cstddef>
#include <cstdint>
#include <vector>

#ifdef KALDRO_INVARIANTS
inline constexpr bool INVARIANT_CHECKS = true;
#else
inline constexpr bool INVARIANT_CHECKS = false;
#endif

// One lookahead undo in this many has its records recounted, and one reused
// lookahead result in this many is computed again (a search level's undo is
// always checked). Checking every lookahead would cost several times the
// search itself.
inline constexpr unsigned INVARIANT_SAMPLE_PERIOD = 8;

// Where `address` lies in an array of `count` entries of type T from
// `base`: its entry, or `count` when outside. Compared as integers, as the
// address may belong to another array.
template <class T>
std::size_t entryOf(void const* address, T const* base, std::size_t count) {
    auto at = reinterpret_cast<std::uintptr_t>(address), from = reinterpret_cast<std::uintptr_t>(base);
    if (at < from || at - from >= count * sizeof(T)) return count;
    return (at - from) / sizeof(T);
}

// The scratch state of the checks, owned by the generator.
struct INVARIANT_SCRATCH {
    enum RECORD_KIND : std::uint8_t { RULE, CONSTRAINT, WEAK_CONSTRAINT };
    struct RECORD {
        RECORD_KIND kind;
        std::uint32_t index;
    };
    std::vector<unsigned> values;      // atoms whose value an undo restores
    std::vector<unsigned> supports;    // atoms whose support it restores
    std::vector<RECORD> records;       // records whose counters it restores
    std::vector<unsigned> unfounded;   // the unfounded atoms found from scratch
    std::vector<std::uint32_t> ruleStamp, constraintStamp, weakStamp;  // == stamp: checked in this round
    std::uint32_t stamp = 0;           // the current round's generation
    unsigned lookaheadUndos = 0;       // lookahead undos seen, for the sample
    unsigned reusedResults = 0;        // reused lookahead results seen, for the sample

    // A new round: no record checked yet in it.
    void newRound(std::size_t rules, std::size_t constraints, std::size_t weakConstraints) {
        if (ruleStamp.size() != rules || constraintStamp.size() != constraints ||
            weakStamp.size() != weakConstraints || ++stamp == 0) {
            ruleStamp.assign(rules, 0);
            constraintStamp.assign(constraints, 0);
            weakStamp.assign(weakConstraints, 0);
            stamp = 1;
        }
    }
    // Marks the entry checked in this round; false when it already was.
    bool firstCheck(std::vector<std::uint32_t>& stamps, std::size_t index) {
        if (stamps[index] == stamp) return false;
        stamps[index] = stamp;
        return true;
    }
};
