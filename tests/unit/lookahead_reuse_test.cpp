// Lookahead results reused across search nodes: a generator that reuses
// them must see, at every node, exactly what one that recomputes every
// lookahead sees, whatever the search did in between.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "generator_fixture.h"

namespace {

// A generator at the root of its search, with reuse on or off, driven by
// atom names so that two copies of one program can be walked in step.
struct Walker {
    GENERATOR_FIXTURE& program;
    std::vector<std::string> names;
    std::unique_ptr<MODEL_GENERATOR> g;
    GINTERPRET I;
    unsigned reused = 0, recomputed = 0;  // lookaheads a reusing walker found current, or not

    Walker(GENERATOR_FIXTURE& p, std::vector<std::string> atomNames, bool reuse, std::uint32_t blocks = 0)
        : program(p), names(std::move(atomNames)), g(p.generator()), I(p.levels) {
        I.cost = COST(p.levels);
        g->init(I);
        g->initNonHCFRules();
        EXPECT_TRUE(g->ComputeWellFounded(I));
        g->currentLevel = 1;
        I.trailing = true;
        // Decided once per generator, at its first lookahead.
        g->lookaheadReuse.want(reuse);
        g->lookaheadReuse.limitBlocks(blocks);
        EXPECT_EQ(g->lookaheadReuse.prepare(*g, I), reuse);
    }

    // Every lookahead of every undefined atom (false, true, must-be-true),
    // with its counts and whether it failed, one line each.
    std::string lookAll() {
        std::ostringstream out;
        for (std::string const& name : names) {
            GATOM a(program[name]);
            for (auto assumption : {LOOKAHEAD_REUSE::ASSUME_FALSE, LOOKAHEAD_REUSE::ASSUME_TRUE,
                                    LOOKAHEAD_REUSE::ASSUME_MUST_BE_TRUE}) {
                if (!I.isUndefined(a)) continue;
                if (g->lookaheadReuse.prepare(*g, I))
                    ++(g->lookaheadReuse.find(a.index, assumption) ? reused : recomputed);
                HeuristicCounters c;
                bool consistent = assumption == LOOKAHEAD_REUSE::ASSUME_MUST_BE_TRUE
                                      ? g->CalculateHeuristicValue(a, true, I, nullptr, &c)
                                      : g->CalculateHeuristicValue(a, assumption == LOOKAHEAD_REUSE::ASSUME_FALSE,
                                                                   I, &c, nullptr);
                out << name << ' ' << assumption << (consistent ? " ok" : " failed") << ' ' << c.derivedAtoms
                    << ' ' << c.mbtIntroduced << ' ' << c.mbtIntroduced2 << ' ' << c.mbtIntroduced3 << ' '
                    << c.mbtEliminated << ' ' << c.mbtEliminated2 << ' ' << c.mbtEliminated3 << ' '
                    << c.satisfiedClauses << ' ' << c.satisfiedCritical << ' ' << c.closedRules << ' '
                    << c.supportedNonHcfHeads << ' ' << c.nonHcfAtomsTrue << '\n';
            }
        }
        out << "lookaheads " << g->lookaheads << " inconsistent " << g->inconsistentLookaheads << '\n';
        return out.str();
    }

    // A search step: a level with `name` given `value`, propagated; false
    // (and the level closed again) on an inconsistency.
    bool assume(std::string const& name, TruthValue value) {
        I.openLevel();
        ++g->currentLevel;
        g->assign(program[name], value, I);
        if (g->Propagate(I)) return true;
        g->restoreLevel(I);
        return false;
    }
    void undo() { g->restoreLevel(I); }

    std::string values() const {
        std::ostringstream out;
        for (int v : {TV_FALSE, TV_MUST_BE_TRUE, TV_TRUE_FROM_MBT, TV_TRUE_FROM_UNDEFINED})
            out << v << ": " << program.withValue(I, {v}) << '\n';
        return out.str();
    }
};

// Walks both generators through the same random search steps and compares
// every lookahead at every step; both paths of reuse must have been taken.
// `blocks`, when not 0, caps the reusing side's reader blocks.
void walkInStep(std::string const& text, std::vector<std::string> const& names, unsigned seed,
                std::uint32_t blocks = 0) {
    GENERATOR_FIXTURE fresh("fresh" + std::to_string(seed) + text.substr(0, 1)),
        kept("kept" + std::to_string(seed) + text.substr(0, 1));
    fresh.program(text);
    kept.program(text);
    for (std::string const& n : names) fresh.atom(n), kept.atom(n);
    Walker off(fresh, names, false), on(kept, names, true, blocks);
    std::mt19937 random(seed);
    for (int step = 0; step < 300; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        std::string looked = off.lookAll();
        ASSERT_EQ(on.lookAll(), looked);
        // Proved literals are asserted at the node, as the search does.
        if (!off.g->lookaheadQueue.empty() && random() % 2 == 0) {
            bool consistent = off.g->LookaheadPropagate(off.I);
            ASSERT_EQ(on.g->LookaheadPropagate(on.I), consistent);
            if (!consistent) {
                if (off.g->currentLevel == 1) break;
                off.undo();
                on.undo();
            }
        }
        off.g->lookaheadQueue.clear();
        on.g->lookaheadQueue.clear();
        ASSERT_EQ(on.values(), off.values());
        std::vector<std::string> open;
        for (std::string const& n : names)
            if (off.I.isUndefined(GATOM(fresh[n]))) open.push_back(n);
        if (off.g->currentLevel > 1 && (open.empty() || random() % 3 == 0)) {
            off.undo();
            on.undo();
            continue;
        }
        if (open.empty()) break;
        std::string const& name = open[random() % open.size()];
        TruthValue value = std::array{TV_FALSE, TV_MUST_BE_TRUE, TV_TRUE_FROM_UNDEFINED}[random() % 3];
        ASSERT_EQ(on.assume(name, value), off.assume(name, value));
    }
    EXPECT_GT(on.reused, 0u);
    EXPECT_GT(on.recomputed, 0u);
    EXPECT_EQ(off.reused + off.recomputed, 0u);
}

// Colouring: changes spread through constraints to neighbours' colours.
TEST(LookaheadReuse, ColouringMatchesRecomputation) {
    std::string text =
        "r1 v g1 v b1. r2 v g2 v b2. r3 v g3 v b3. r4 v g4 v b4. r5 v g5 v b5."
        ":- r1, r2. :- g1, g2. :- b1, b2. :- r2, r3. :- g2, g3. :- b2, b3."
        ":- r3, r4. :- g3, g4. :- b3, b4. :- r4, r5. :- g4, g5. :- b4, b5."
        ":- r1, r3. :- g1, g3. :- b1, b3";
    std::vector<std::string> names;
    for (char c : std::string("rgb"))
        for (int i = 1; i <= 5; ++i) names.push_back(std::string(1, c) + std::to_string(i));
    for (unsigned seed : {1u, 2u, 3u}) walkInStep(text, names, seed);
    // With room for a few results only, the store sweeps and forgets
    // them, and the others are computed again.
    for (unsigned seed : {1u, 2u}) walkInStep(text, names, seed, 8);
}

// Supports: an atom's support drops through a rule that shares no record
// with the literal looked ahead, which must still see the new support;
// must-be-true atoms, negation and disjunction meet in one program.
TEST(LookaheadReuse, SupportsAndMustBeTrueMatchRecomputation) {
    std::string text =
        "a v b :- c. c :- not d. d :- not c. e :- a. e :- f. f v g :- not h. h :- not f, c."
        "k :- e, not g. k :- d. m :- k, not a. :- m, b. n v o :- k. :- not n, f";
    std::vector<std::string> names{"a", "b", "c", "d", "e", "f", "g", "h", "k", "m", "n", "o"};
    for (unsigned seed : {4u, 5u, 6u, 7u}) walkInStep(text, names, seed);
}

// A cyclic head-cycle-free component: lookaheads that reach the
// unfounded-set check are recomputed, the others may be reused.
TEST(LookaheadReuse, UnfoundedSetsMatchRecomputation) {
    std::string text =
        "p :- q. q :- p. p :- not r. r :- not p. s v t :- p. u :- s, not v. v :- not u. w :- t. :- w, u";
    std::vector<std::string> names{"p", "q", "r", "s", "t", "u", "v", "w"};
    for (unsigned seed : {8u, 9u}) walkInStep(text, names, seed);
}

// A stored result keeps each count in a byte, and the counts of a
// lookahead that satisfies more constraints than that in full: handed
// out again, both give the counts of the lookahead run anew.
TEST(LookaheadReuse, CountsBeyondAByteAreKept) {
    std::string text = "b v c. d v e";
    for (int k = 0; k < 200; ++k) text += ". :- b, c";
    std::vector<std::string> names{"b", "c", "d", "e"};
    GENERATOR_FIXTURE fresh("wideFresh"), kept("wideKept");
    fresh.program(text);
    kept.program(text);
    Walker off(fresh, names, false), on(kept, names, true);
    std::string first = off.lookAll();
    ASSERT_NE(first.find(" 201 "), std::string::npos);  // the count is there to lose
    EXPECT_EQ(on.lookAll(), first);
    unsigned reused = on.reused, recomputed = on.recomputed;
    EXPECT_EQ(on.lookAll(), off.lookAll());
    EXPECT_GT(on.reused, reused);
    EXPECT_EQ(on.recomputed, recomputed);  // nothing changed in between: all handed out again
}

// An even/odd chain of `n` links: c_k holds while a_1 to a_k all do. The
// choices come first, so that c_0 to c_n get consecutive numbers, and
// assuming b_k falsifies the chain from c_k on.
std::string evenOddChain(int n) {
    std::string text;
    for (int k = 1; k <= n; ++k) {
        std::string i = std::to_string(k);
        text += "a" + i + " :- not b" + i + ". b" + i + " :- not a" + i + ". ";
    }
    text += "c0";
    for (int k = 1; k <= n; ++k)
        text += ". c" + std::to_string(k) + " :- c" + std::to_string(k - 1) + ", a" + std::to_string(k);
    return text;
}

// Long results read whole ranges of consecutive atoms; the ranges' entries
// must drop them as the atoms' own entries would, whichever link changes.
TEST(LookaheadReuse, LongChainsMatchRecomputation) {
    std::vector<std::string> names;
    for (int k = 1; k <= 70; ++k) names.push_back("a" + std::to_string(k)), names.push_back("b" + std::to_string(k));
    for (unsigned seed : {11u, 12u}) walkInStep(evenOddChain(70), names, seed);
}

// A lookahead that falsifies 200 links reads more atoms than 100 blocks
// hold, one entry each; kept one entry per range, it fits and is handed
// out again.
TEST(LookaheadReuse, LongResultsTakeOneEntryPerRange) {
    std::string text = evenOddChain(200);
    std::vector<std::string> names{"b1"};
    GENERATOR_FIXTURE fresh("rangeFresh"), kept("rangeKept");
    fresh.program(text);
    kept.program(text);
    Walker off(fresh, names, false), on(kept, names, true, 100);
    std::string first = off.lookAll();
    EXPECT_EQ(on.lookAll(), first);
    unsigned recomputed = on.recomputed;
    EXPECT_EQ(on.lookAll(), off.lookAll());
    EXPECT_EQ(on.recomputed, recomputed);  // every result was kept
}

// One constraint over every atom: each change makes every kept result
// stale, so keeping them cannot pay and reuse ends; the lookaheads agree
// before and after.
TEST(LookaheadReuse, EndsWhereResultsAreRarelyCurrent) {
    std::string text = "a v b. c v d. e v f. g :- not h. h :- not g. :- a, c, e, g, not b, not d, not f, not h";
    std::vector<std::string> names{"a", "b", "c", "d", "e", "f", "g", "h"};
    GENERATOR_FIXTURE fresh("denseFresh"), kept("denseKept");
    fresh.program(text);
    kept.program(text);
    Walker off(fresh, names, false), on(kept, names, true);
    std::mt19937 random(10);
    int step = 0;
    for (; step < 2000 && on.g->lookaheadReuse.prepare(*on.g, on.I); ++step) {
        ASSERT_EQ(on.lookAll(), off.lookAll());
        on.g->lookaheadQueue.clear();
        off.g->lookaheadQueue.clear();
        if (off.g->currentLevel > 1) {
            off.undo();
            on.undo();
            continue;
        }
        std::string const& name = names[random() % names.size()];
        if (!off.I.isUndefined(GATOM(fresh[name]))) continue;
        ASSERT_EQ(on.assume(name, TV_FALSE), off.assume(name, TV_FALSE));
    }
    EXPECT_LT(step, 2000);
    EXPECT_EQ(on.lookAll(), off.lookAll());
}

}  // namespace
