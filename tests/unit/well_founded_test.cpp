// The consequences before any choice (well-founded model, deterministic
// consequences) and unfounded-set propagation.
#include <gtest/gtest.h>

#include "generator_fixture.h"

namespace {

// The well-founded computation on a fresh generator; I holds the result.
struct WellFounded {
    std::unique_ptr<MODEL_GENERATOR> generator;
    GINTERPRET I;
    bool consistent;

    WellFounded(GENERATOR_FIXTURE& program, bool wellFoundedMode,
                unsigned flags = MODEL_GENERATOR::GUS | MODEL_GENERATOR::MODEL_CHECK)
        : generator(program.generator(flags)), I(program.levels) {
        I.cost = COST(program.levels);
        generator->wellFoundedMode = wellFoundedMode;
        generator->init(I);
        consistent = generator->ComputeWellFounded(I);
    }
};

TEST(WellFounded, FactsUnsupportedAtomsAndPositiveLoops) {
    GENERATOR_FIXTURE program("wf");
    program.program("a :- b. b :- a. c. d :- c, not e. f :- not d. g :- not h. h :- not g");
    for (bool mode : {false, true}) {
        WellFounded wf(program, mode);
        ASSERT_TRUE(wf.consistent);
        EXPECT_EQ(program.trueAtoms(wf.I), "c d");
        EXPECT_EQ(program.withValue(wf.I, {TV_FALSE}), "a b e f");
        EXPECT_EQ(program.withValue(wf.I, {TV_UNDEFINED}), "g h");
    }
}

// "-wf" draws no backward inference from a constraint; "-det" does.
TEST(WellFounded, ConstraintsInferOnlyOutsideWellFoundedMode) {
    GENERATOR_FIXTURE program("wfc");
    program.program("a :- not b. b :- not a. :- a");
    WellFounded det(program, false);
    ASSERT_TRUE(det.consistent);
    EXPECT_EQ(program.trueAtoms(det.I), "b");
    WellFounded wf(program, true);
    ASSERT_TRUE(wf.consistent);
    EXPECT_EQ(program.withValue(wf.I, {TV_UNDEFINED}), "a b");
}

TEST(WellFounded, EmptyConstraintFailsUnlessWellFoundedMode) {
    GENERATOR_FIXTURE program("wfe");
    program.rule("a");
    program.constraints.emplace_back();
    EXPECT_FALSE(WellFounded(program, false).consistent);
    EXPECT_TRUE(WellFounded(program, true).consistent);
}

TEST(WellFounded, MustBeTrueAtomWithoutSupportFails) {
    GENERATOR_FIXTURE program("wfm");
    program.program("a :- b. b :- a. :- not a");
    EXPECT_FALSE(WellFounded(program, false).consistent);
}

// An atom that loses its support from outside a positive loop is found
// unfounded together with the loop, which the support counts cannot see.
TEST(UnfoundedSets, LoopWithoutExternalSupportBecomesFalse) {
    struct Case {
        unsigned flags;
        char const* falseAfter;
    };
    for (Case c : {Case{MODEL_GENERATOR::GUS | MODEL_GENERATOR::MODEL_CHECK, "a b c"},
                   Case{MODEL_GENERATOR::MODEL_CHECK, "c"}}) {
        GENERATOR_FIXTURE program("gus" + std::to_string(c.flags));
        program.program("a :- b. b :- a. a :- c. c :- not x. x :- not c");
        WellFounded wf(program, false, c.flags);
        ASSERT_TRUE(wf.consistent);
        EXPECT_EQ(program.withValue(wf.I, {TV_UNDEFINED}), "a b c x");
        wf.I.trailing = true;
        wf.generator->currentLevel = 1;
        wf.generator->assign(program["x"], TV_TRUE_FROM_UNDEFINED, wf.I);
        ASSERT_TRUE(wf.generator->Propagate(wf.I));
        EXPECT_EQ(program.withValue(wf.I, {TV_FALSE}), std::string(c.falseAfter));
        EXPECT_TRUE(wf.generator->componentQueue.empty());
    }
}

TEST(UnfoundedSets, MustBeTrueAtomInAnUnfoundedLoopFails) {
    GENERATOR_FIXTURE program("gusmbt");
    program.program("a :- b. b :- a. a :- c. c :- not x. x :- not c. a :- d. d :- not y. y :- not d");
    WellFounded wf(program, false);
    ASSERT_TRUE(wf.consistent);
    wf.I.trailing = true;
    wf.generator->currentLevel = 1;
    wf.generator->assign(program["a"], TV_MUST_BE_TRUE, wf.I);
    ASSERT_TRUE(wf.generator->Propagate(wf.I));
    wf.generator->assign(program["c"], TV_FALSE, wf.I);
    ASSERT_TRUE(wf.generator->Propagate(wf.I));
    EXPECT_EQ(wf.I.values[program["d"]], TV_UNDEFINED);  // a keeps a support outside the loop
    wf.generator->assign(program["y"], TV_TRUE_FROM_UNDEFINED, wf.I);
    EXPECT_FALSE(wf.generator->Propagate(wf.I));
    EXPECT_TRUE(wf.generator->componentQueue.empty());
    for (std::uint8_t queued : wf.generator->componentQueued) EXPECT_EQ(queued, 0);
}

// A rule satisfied by a head atom outside the component cannot found an
// atom of the component, even with a true body.
TEST(UnfoundedSets, RuleSatisfiedOutsideTheComponentFoundsNothing) {
    GENERATOR_FIXTURE program("gusout");
    program.program("a v z. a :- b. b :- a. z :- not w. w :- not z");
    WellFounded wf(program, false);
    ASSERT_TRUE(wf.consistent);
    wf.I.trailing = true;
    wf.generator->currentLevel = 1;
    wf.generator->assign(program["z"], TV_TRUE_FROM_UNDEFINED, wf.I);
    ASSERT_TRUE(wf.generator->Propagate(wf.I));
    EXPECT_EQ(program.withValue(wf.I, {TV_FALSE}), "a b w");
}

// The ground graph decides where unfounded-set propagation takes place:
// only cyclic, head-cycle-free components are queued, and a rule with two
// head atoms in one cyclic component stands in front in both head lists.
TEST(UnfoundedSets, OnlyCyclicHeadCycleFreeComponentsTakePart) {
    GENERATOR_FIXTURE acyclic("gusacyclic");
    acyclic.program("a :- not b. b :- not a. c :- a");
    EXPECT_FALSE(acyclic.generator()->gusActive);

    GENERATOR_FIXTURE cycle("guscycle");
    cycle.program("a v b. a :- b. b :- a. c :- d. d :- c");
    auto generator = cycle.generator();
    ASSERT_TRUE(generator->gusActive);
    // {c, d} waits for its first check; the head cycle {a, b} never does.
    ASSERT_EQ(generator->componentQueue.size(), 1u);
    EXPECT_EQ(generator->componentQueue.front(), generator->atomComponent[cycle["c"]]);

    GINTERPRET I;
    generator->init(I);
    EXPECT_EQ(generator->headRules.front(cycle["a"]).size(), 1u);
    EXPECT_EQ(generator->headRules.front(cycle["b"]).size(), 1u);
    EXPECT_EQ(generator->headRules.front(cycle["a"])[0], 0u);
}

}  // namespace
