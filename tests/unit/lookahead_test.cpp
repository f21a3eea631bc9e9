// Lookahead and the candidate list of a search node.
#include <gtest/gtest.h>

#include "generator/heuristic_pt.h"
#include "generator_fixture.h"

namespace {

// A generator after the well-founded computation, at the root of the
// search (level 1, trailing on), as the search builds candidate lists.
struct AtRoot {
    std::unique_ptr<MODEL_GENERATOR> generator;
    GINTERPRET I;

    explicit AtRoot(GENERATOR_FIXTURE& program) : generator(program.generator()), I(program.levels) {
        I.cost = COST(program.levels);
        generator->init(I);
        generator->initNonHCFRules();
        EXPECT_TRUE(generator->ComputeWellFounded(I));
        generator->currentLevel = 1;
        I.trailing = true;
    }
};

struct Counts {
    int derived, introduced, eliminated, clauses, critical, closed;
    friend bool operator==(Counts const&, Counts const&) = default;
};
Counts countsOf(HeuristicCounters const& c) {
    return {c.derivedAtoms, c.mbtIntroduced, c.mbtEliminated, c.satisfiedClauses, c.satisfiedCritical, c.closedRules};
}
std::ostream& operator<<(std::ostream& out, Counts const& c) {
    return out << c.derived << '/' << c.introduced << '/' << c.eliminated << '/' << c.clauses << '/' << c.critical
               << '/' << c.closed;
}

// "not a" is looked ahead as a false, its complement as a must-be-true;
// both leave the interpretation and every counter as they were.
TEST(Lookahead, CountsConsequencesAndLeavesNoTrace) {
    GENERATOR_FIXTURE program("look");
    program.program("a :- not b. b :- not a. c :- not a");
    AtRoot root(program);
    MODEL_GENERATOR& g = *root.generator;
    std::vector<RULE_COUNTERS> before = g.ruleCounters;
    std::vector<unsigned> support = g.potentiallySupportingRules;

    ASSERT_TRUE(g.CalculateHeuristicValue(GATOM(program["a"]), true, root.I, &g.literalCounters,
                                          &g.complementCounters));
    EXPECT_EQ(countsOf(g.literalCounters), (Counts{3, 0, 0, 3, 3, 3}));
    EXPECT_EQ(countsOf(g.complementCounters), (Counts{3, 1, 1, 3, 1, 1}));
    EXPECT_EQ(g.lookaheads, 2u);

    EXPECT_EQ(program.withValue(root.I, {TV_UNDEFINED}), "a b c");
    EXPECT_EQ(root.I.mustBeTrueCount, 0);
    EXPECT_EQ(g.currentLevel, 1u);
    EXPECT_TRUE(g.chosenAtomList.empty());
    EXPECT_EQ(g.potentiallySupportingRules, support);
    for (std::size_t r = 0; r < before.size(); ++r) {
        EXPECT_EQ(g.ruleCounters[r].satisfied, before[r].satisfied);
        EXPECT_EQ(g.ruleCounters[r].undefinedHead, before[r].undefinedHead);
        EXPECT_EQ(g.ruleCounters[r].undefinedNegBody, before[r].undefinedNegBody);
        EXPECT_EQ(g.ruleCounters[r].mbtHead, before[r].mbtHead);
        EXPECT_EQ(g.ruleCounters[r].supportedHead, before[r].supportedHead);
    }
}

// A lookahead that fails proves the opposite literal; once every
// candidate of a pass failed, the census runs again.
TEST(Lookahead, FailedLookaheadProvesTheOpposite) {
    GENERATOR_FIXTURE program("prove");
    program.program("p1 v p2. q1 v q2. :- p1, q1. :- p2, q2. :- p1, q2");
    AtRoot root(program);
    MODEL_GENERATOR& g = *root.generator;
    MODEL_GENERATOR::HeuristicPT candidates(&g, &root.I, 5);
    g.clearPTBookkeeping();
    ASSERT_TRUE(candidates.createPTs());
    EXPECT_TRUE(candidates.empty());
    EXPECT_EQ(program.trueAtoms(root.I), "p2 q1");
    EXPECT_EQ(g.inconsistentLookaheads, 1u);
    EXPECT_EQ(g.choicePoints, 1u);
}

TEST(Lookahead, NodeWhoseProvedLiteralsConflictIsAbandoned) {
    GENERATOR_FIXTURE program("abandon");
    program.program("p1 v p2. q1 v q2. :- p1, q1. :- p2, q2. :- p1, q2. :- p2, q1");
    AtRoot root(program);
    MODEL_GENERATOR::HeuristicPT candidates(root.generator.get(), &root.I, 5);
    root.generator->clearPTBookkeeping();
    EXPECT_FALSE(candidates.createPTs());
}

// a has one supporting rule with a true body and one other open head atom
// b: the lookaheads of a serve for b too.
TEST(Lookahead, PartnerOfASingleSupportGetsAnEntry) {
    GENERATOR_FIXTURE program("partner");
    program.program("a v b. c :- a");
    AtRoot root(program);
    MODEL_GENERATOR& g = *root.generator;
    MODEL_GENERATOR::HeuristicPT candidates(&g, &root.I, 5);
    g.clearPTBookkeeping();
    ASSERT_TRUE(candidates.createPTs());
    std::vector<unsigned> atoms;
    for (HeuristicItem const& item : candidates.items()) {
        atoms.push_back(item.atom.index);
        EXPECT_FALSE(item.negative);
        EXPECT_TRUE(item.hasComplement);
    }
    std::sort(atoms.begin(), atoms.end());
    EXPECT_EQ(atoms, (std::vector<unsigned>{program["a"], program["b"]}));
    EXPECT_EQ(g.lookaheads, 2u);
}

// Inserts a candidate whose lookahead eliminated `eliminated` must-be-true
// atoms (the better the more), without a complement.
void insertEliminating(MODEL_GENERATOR::HeuristicPT& list, GATOM atom, bool negative, int eliminated) {
    HeuristicCounters counters;
    counters.mbtEliminated = eliminated;
    list.insertIntoCache(atom, negative, &counters, nullptr);
}

// The list keeps the best entries, best first; a newcomer goes in front of
// the entries it ties with; a list that is full drops the worst.
TEST(Lookahead, CandidateListKeepsTheBestInOrder) {
    SEARCH_OPTIONS_GUARD guard;
    OptionHeuristicsConsiderComplementaryPT = false;
    GENERATOR_FIXTURE program("cache");
    program.program("x. w. y. z. v");
    auto g = program.generator();
    GINTERPRET I;
    MODEL_GENERATOR::HeuristicPT candidates(g.get(), &I, 3);
    auto insert = [&](char const* name, int eliminated) {
        insertEliminating(candidates, GATOM(program[name]), false, eliminated);
    };
    insert("x", 1);
    insert("y", 3);
    insert("z", 2);
    insert("w", 3);
    insert("v", 0);
    std::vector<unsigned> order;
    for (HeuristicItem const& item : candidates.items()) order.push_back(item.atom.index);
    EXPECT_EQ(order, (std::vector<unsigned>{program["w"], program["y"], program["z"]}));
}

// The nodes of a search share where lookahead records are compared: a
// node's list keeps its literals while a deeper node fills its own.
TEST(Lookahead, ListKeepsItsEntriesWhileAnotherIsFilled) {
    SEARCH_OPTIONS_GUARD guard;
    OptionHeuristicsConsiderComplementaryPT = false;
    GENERATOR_FIXTURE program("nested");
    program.program("x. w. y. z. v");
    auto g = program.generator();
    GINTERPRET I;
    MODEL_GENERATOR::HeuristicPT parent(g.get(), &I, 2), child(g.get(), &I, 2);
    // The better the more must-be-true atoms it eliminates; z negative.
    auto insert = [&](MODEL_GENERATOR::HeuristicPT& list, char const* name, int eliminated) {
        insertEliminating(list, GATOM(program[name]), name[0] == 'z', eliminated);
    };
    using LITERALS = std::vector<std::pair<unsigned, bool>>;
    auto order = [](MODEL_GENERATOR::HeuristicPT const& list) {
        LITERALS literals;
        for (HeuristicItem const& item : list.items()) literals.emplace_back(item.atom.index, item.negative);
        return literals;
    };
    parent.reset(&I, 2);
    insert(parent, "x", 1);
    insert(parent, "z", 3);
    insert(parent, "y", 2);
    child.reset(&I, 2);
    insert(child, "w", 5);
    insert(child, "v", 4);
    insert(child, "x", 9);
    EXPECT_EQ(order(child), (LITERALS{{program["x"], false}, {program["w"], false}}));
    EXPECT_EQ(order(parent), (LITERALS{{program["z"], true}, {program["y"], false}}));
    parent.pop_front();
    EXPECT_EQ(order(parent), (LITERALS{{program["y"], false}}));
}

}  // namespace
