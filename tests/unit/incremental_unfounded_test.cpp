// The incremental unfounded-set check against the check from scratch: two
// generators over the same random recursive programs, one with each, take
// the same assumptions and undo them in the same way; after every step the
// order of the values written, the values and the lookahead counters must
// be the same.
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>

#include "driver/run_state.h"
#include "generator_fixture.h"

namespace {

// Reachability over random arcs, as in a cycle search, with the things a
// source must notice: a second positive body atom in the component, a head
// atom outside it, a body blocked by negation, a second component built on
// the first, and constraints that force atoms must-be-true.
std::string recursiveProgram(unsigned seed) {
    std::mt19937 random(seed);
    int const nodes = 6 + int(seed % 5);
    std::ostringstream text;
    text << "r0";
    for (int arc = 0; arc < 3 * nodes; ++arc) {
        int i = int(random() % nodes), j = int(random() % nodes);
        if (i == j) continue;
        std::string e = "e" + std::to_string(i) + "x" + std::to_string(j);
        text << ". " << e << " v o" << i << "x" << j;
        switch (random() % 4) {
        case 0: text << ". r" << j << " :- r" << i << ", " << e; break;
        case 1: {
            int k = (j + 1) % nodes == i ? (j + 2) % nodes : (j + 1) % nodes;
            text << ". r" << j << " :- r" << i << ", r" << k << ", " << e;
            break;
        }
        case 2: text << ". r" << j << " v q" << j << " :- r" << i << ", " << e; break;
        default: text << ". r" << j << " :- r" << i << ", " << e << ", not b" << j; break;
        }
    }
    for (int i = 0; i < nodes; ++i) {
        text << ". b" << i << " :- not c" << i << ". c" << i << " :- not b" << i;
        text << ". s" << i << " :- s" << (i + 1) % nodes << ", r" << i << ". s" << i << " :- c" << i;
        if (random() % 3 == 0) text << ". :- not r" << i;
    }
    return text.str();
}

// One generator after the well-founded computation, ready to search. The
// atoms of every program must exist before the first generator is made.
struct Searching {
    std::string prefix;
    GENERATOR_FIXTURE program;
    std::unique_ptr<MODEL_GENERATOR> generator;
    GINTERPRET I;
    bool consistent = false;

    Searching(std::string const& name, std::string const& text) : prefix(name + "_"), program(name) {
        program.program(text);
    }
    void start(bool incremental) {
        generator = program.generator();
        generator->incrementalGUS = incremental;
        I = GINTERPRET(program.levels);
        generator->init(I);
        consistent = generator->ComputeWellFounded(I);
        I.trailing = true;
        generator->currentLevel = 1;
    }

    // Every value, then the atom names of the trail (newest last) with their
    // values now.
    std::string trace() const {
        std::string out;
        for (int v : {TV_FALSE, TV_MUST_BE_TRUE, TV_TRUE_FROM_MBT, TV_TRUE_FROM_UNDEFINED})
            out += std::to_string(v) + ": " + program.withValue(I, {v}) + "\n";
        for (auto const& [atom, old] : I.trail)
            if (atom >= 0) out += std::string(GATOM(unsigned(atom)).getAtom().getName()).substr(prefix.size()) + "=" +
                                  std::to_string(I.values[unsigned(atom)]) + " ";
        return out;
    }
    std::string counters() const {
        HeuristicCounters const& c = generator->currentCounters;
        std::ostringstream out;
        out << c.mbtEliminated << ' ' << c.mbtEliminated2 << ' ' << c.mbtEliminated3 << ' ' << c.mbtIntroduced << ' '
            << c.mbtIntroduced2 << ' ' << c.mbtIntroduced3 << ' ' << c.satisfiedClauses << ' ' << c.satisfiedCritical
            << ' ' << c.closedRules << ' ' << c.derivedAtoms;
        return out.str();
    }
};

// Reachability over a dense graph, the arcs taken or left by search: a
// node whose arc is left is often still reached through a node founded
// after it, so sources are replaced out of the order they were found in.
std::string densePaths(unsigned seed) {
    std::mt19937 random(seed);
    int const nodes = 9;
    std::ostringstream text;
    text << "r0";
    for (int arc = 0; arc < 5 * nodes; ++arc) {
        int i = int(random() % nodes), j = int(random() % nodes);
        if (i == j) continue;
        std::string e = "e" + std::to_string(i) + "x" + std::to_string(j);
        text << ". " << e << " v o" << i << "x" << j << ". r" << j << " :- r" << i << ", " << e;
    }
    for (int i = 1; i < nodes; ++i)
        if (random() % 2 == 0) text << ". :- not r" << i;
    return text.str();
}

// Both generators take the same random walk of assumptions on the atoms
// whose names start with one of `letters` (all atoms when empty).
void compareWalks(std::string const& tag, std::string const& text, unsigned seed, std::string const& letters) {
    Searching incremental("inc" + tag, text);
    Searching scratch("full" + tag, text);
    incremental.start(true);
    scratch.start(false);
    ASSERT_EQ(incremental.consistent, scratch.consistent);
    if (!incremental.consistent) return;
    ASSERT_EQ(incremental.trace(), scratch.trace());

    // A random walk of assumptions, each propagated, undone now and
    // then and always after a failure, as search and lookahead do.
    std::mt19937 random(seed);
    TruthValue const values[] = {TV_FALSE, TV_TRUE_FROM_UNDEFINED, TV_MUST_BE_TRUE};
    std::vector<std::string> names;
    for (unsigned a = 0; a < incremental.I.values.size() && a < GATOM::count(); ++a) {
        std::string name = GATOM(a).getAtom().getName();
        if (name.rfind(incremental.prefix, 0) != 0) continue;
        name = name.substr(incremental.prefix.size());
        if (letters.empty() || letters.find(name[0]) != std::string::npos) names.push_back(name);
    }
    int open = 0;
    for (int step = 0; step < 400; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        if (open > 0 && random() % 3 == 0) {
            incremental.generator->restoreLevel(incremental.I);
            scratch.generator->restoreLevel(scratch.I);
            --open;
        } else {
            std::string const& name = names[random() % names.size()];
            TruthValue v = values[random() % 3];
            unsigned a = incremental.program[name], b = scratch.program[name];
            if (incremental.I.values[a] != TV_UNDEFINED) continue;
            bool results[2];
            for (Searching* s : {&incremental, &scratch}) {
                s->I.openLevel();
                ++s->generator->currentLevel;
                s->generator->currentCounters.reset();
                s->generator->assign(s == &incremental ? a : b, v, s->I);
                results[s == &scratch] = s->generator->Propagate(s->I);
            }
            ASSERT_EQ(results[0], results[1]);
            ASSERT_EQ(incremental.counters(), scratch.counters());
            ++open;
            if (!results[0] || open > 12) {
                ASSERT_EQ(incremental.trace(), scratch.trace());
                incremental.generator->restoreLevel(incremental.I);
                scratch.generator->restoreLevel(scratch.I);
                --open;
            }
        }
        ASSERT_EQ(incremental.trace(), scratch.trace());
    }
}

// Each program starts from a fresh run state, as a test does, and so can
// use the same atom names as the one before: names are never forgotten in
// a process, and a prefix per seed would leave thousands of them behind.
TEST(IncrementalUnfoundedSets, SameValuesOrderAndCountersAsFromScratch) {
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE("program seed " + std::to_string(seed));
        ResetRunState();
        compareWalks("", recursiveProgram(seed), seed, "");
    }
}

TEST(IncrementalUnfoundedSets, SourcesReplacedOutOfOrderAsFromScratch) {
    for (unsigned seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE("program seed " + std::to_string(seed));
        ResetRunState();
        compareWalks("dense", densePaths(seed), seed, "eo");
    }
}

}  // namespace
