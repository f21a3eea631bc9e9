#pragma once
// The state of the incremental unfounded-set check: per atom of a cyclic,
// head-cycle-free component the rule that founds it (its source), kept from
// one check of the component to the next.
//
// Invariant between checks: when an atom has a source r, every positive
// body atom of r in the same component (aggregate atoms aside) has a source
// too and a lower rank; so the sources form an acyclic support inside the
// component. A new source whose body atoms rank higher is taken only when
// they do not rest on the atom, and then the ranks of the few atoms between
// are reordered (those the body rests on before the atom and those founded
// through it), so that ranks keep following the sources. A source goes stale only when the
// interpretation changes under it: its body becomes false (propagation
// then reports a support change of the atom, which makes it a suspect), or
// a head atom outside the component becomes true or must-be-true (such
// sources are watched: tested at every check). An atom that is false may
// keep a stale source: rules with it in the positive body cannot found
// anything while it is false, and undoing its value undoes, first, every
// change made after it. A check tests the suspects and the watched sources,
// withdraws the stale ones with everything founded through them, and
// examines every atom without source that is not false; the founded atoms
// are then exactly those the full computation from scratch finds: the
// least fixpoint above a set of atoms that are founded anyway.
#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

struct FOUNDED_SOURCES {
    static constexpr std::uint32_t NONE = 0xFFFFFFFFu;
    static constexpr std::uint32_t RANK_LIMIT = 0x80000000u;  // ranks beyond it start everything over
    // Component modes, decided on the first check of each component.
    enum : std::uint8_t { UNKNOWN = 0, INCREMENTAL = 1, FROM_SCRATCH = 2 };
    // Per-atom marks: the atom is on one of its component's lists.
    enum : std::uint8_t { SOURCELESS = 1, SUSPECT = 2, WATCHED = 4, PENDING = 8 };

    std::vector<std::uint32_t> source;          // per atom: its founding rule, NONE while unfounded
    std::vector<std::uint32_t> rank;            // per atom: an order of founding (sources have lower ranks)
    std::uint32_t lastRank = 0;                 // the rank given last
    std::vector<std::uint32_t> memberPosition;  // per atom: its position among its component's members
    std::vector<std::uint8_t> marks;            // per atom: the lists it is on
    std::vector<std::uint8_t> componentMode;    // per component: one of the modes above
    std::vector<std::vector<unsigned>> sourceless;  // per component: atoms without source (some false)
    std::vector<std::vector<unsigned>> suspects;    // per component: support changed since the last check
    std::vector<std::vector<unsigned>> watched;     // per component: sources with a head atom outside it
    std::vector<std::uint8_t> externalHead;     // per rule: a head atom outside its component (once decided)
    // Per rule of an incremental component (filled when it is decided): its
    // only head atom there, and its positive body atoms there (aggregate
    // atoms aside) as a slice of `bodyAtoms`; the loops read these.
    struct SLICE {
        std::uint32_t first = 0, count = 0;
    };
    std::vector<std::uint32_t> inHead;          // per rule: NONE for a rule of no incremental component
    std::vector<SLICE> inBody;                  // per rule
    std::vector<std::uint32_t> bodyAtoms;       // the slices, one after the other
    std::vector<std::uint32_t> visitStamp;      // per atom: == visit when a reordering has reached it
    std::uint32_t visit = 0;                    // the current reordering's generation
    std::vector<std::uint32_t> waitStamp;       // per rule: == stamp while `waiting` counts for this check
    std::vector<std::int32_t> waiting;          // per rule: unfounded positive body atoms in the component
    std::uint32_t stamp = 0;                    // the current check's generation
    std::vector<unsigned> pending;    // atoms this check examines
    std::vector<unsigned> lost;       // atoms whose source was withdrawn, dependants not yet visited
    std::vector<unsigned> founded;    // atoms founded in this check, not yet propagated
    std::vector<unsigned> unfounded;  // the unfounded atoms of the check under way, in member order
    std::vector<unsigned> ancestors;  // reordering: atoms a new source rests on, ranked above the atom
    std::vector<unsigned> dependants; // reordering: the atom and those founded through it, ranked below them
    std::vector<std::uint32_t> ranks; // reordering: the ranks of both, handed out anew

    bool sized(std::size_t atoms, std::size_t rules, std::size_t components) const {
        return source.size() == atoms && waiting.size() == rules && componentMode.size() == components;
    }
    // Every atom without source, every component undecided.
    void reset(std::size_t atoms, std::size_t rules, std::size_t components) {
        source.assign(atoms, NONE);
        rank.assign(atoms, 0);
        lastRank = 0;
        memberPosition.assign(atoms, 0);
        marks.assign(atoms, 0);
        componentMode.assign(components, UNKNOWN);
        sourceless.assign(components, {});
        suspects.assign(components, {});
        watched.assign(components, {});
        externalHead.assign(rules, 0);
        inHead.assign(rules, NONE);
        inBody.assign(rules, {});
        bodyAtoms.clear();
        visitStamp.assign(atoms, 0);
        visit = 0;
        waitStamp.assign(rules, 0);
        waiting.assign(rules, 0);
        stamp = 0;
    }
    // The support of a founded atom changed: its source is tested at the
    // component's next check.
    void supportChanged(unsigned component, unsigned atom) {
        if (atom >= source.size() || source[atom] == NONE || (marks[atom] & SUSPECT)) return;
        marks[atom] |= SUSPECT;
        suspects[component].push_back(atom);
    }
    std::span<std::uint32_t const> body(std::uint32_t r) const { return {bodyAtoms.data() + inBody[r].first, inBody[r].count}; }
    // A new generation of visit marks: no atom is marked.
    void newVisit() {
        if (++visit != 0) return;
        std::fill(visitStamp.begin(), visitStamp.end(), 0);
        visit = 1;
    }
    // Marks the atom visited; false when it already was.
    bool firstVisit(unsigned atom) {
        if (visitStamp[atom] == visit) return false;
        visitStamp[atom] = visit;
        return true;
    }
    // Lists the atom once on the component's list of one kind (a mark).
    void list(std::vector<unsigned>& onList, unsigned atom, std::uint8_t mark) {
        if (marks[atom] & mark) return;
        marks[atom] |= mark;
        onList.push_back(atom);
    }
};
