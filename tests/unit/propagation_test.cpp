// Propagation on tiny ground programs: the counters of the records and
// the potential support after a step, and exactly the old state after its
// undo; the rule, constraint and weak-constraint steps.
#include <gtest/gtest.h>

#include <climits>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "generator_fixture.h"

namespace {

// A generator set up for a search (occurrence lists and counters over the
// all-undefined interpretation), without the well-founded computation,
// with one search level open so that every change can be undone.
struct Prepared {
    std::unique_ptr<MODEL_GENERATOR> generator;
    GINTERPRET I;

    explicit Prepared(GENERATOR_FIXTURE& program, unsigned flags = MODEL_GENERATOR::GUS | MODEL_GENERATOR::MODEL_CHECK)
        : generator(program.generator(flags)), I(program.levels) {
        I.cost = COST(program.levels);
        generator->init(I);
        generator->initNonHCFRules();
        I.trailing = true;
        generator->currentLevel = 1;
    }

    // Opens a level, gives `atom` the value and propagates.
    bool assume(unsigned atom, TruthValue v) {
        I.openLevel();
        ++generator->currentLevel;
        generator->assign(atom, v, I);
        return generator->Propagate(I);
    }
    void undo() { generator->restoreLevel(I); }
};

struct RuleCounters {
    unsigned satisfied, undefinedHead, undefinedPosBody, undefinedNegBody, mbtHead, mbtPosBody, supportedHead;
    friend bool operator==(RuleCounters const&, RuleCounters const&) = default;
};
RuleCounters countersOf(RULE_COUNTERS const& r) {
    return {r.satisfied, r.undefinedHead, r.undefinedPosBody, r.undefinedNegBody, r.mbtHead, r.mbtPosBody,
            r.supportedHead};
}
std::ostream& operator<<(std::ostream& out, RuleCounters const& c) {
    return out << c.satisfied << '/' << c.undefinedHead << '/' << c.undefinedPosBody << '/' << c.undefinedNegBody
               << '/' << c.mbtHead << '/' << c.mbtPosBody << '/' << c.supportedHead;
}

// The ground aggregate atom lo <= kind{<value,element>...} <= hi over atoms
// of `program`, set up as the grounder leaves it (every element undefined)
// and interned; `head` :- the aggregate becomes a rule of the program.
GATOM aggregateRule(GENERATOR_FIXTURE& program, std::string const& head, int kind,
                    std::vector<std::pair<int, std::string>> const& elements, int lo, int hi) {
    std::unique_ptr<AGGREGATEFUNCTION> f = AGGREGATEFUNCTION::make(kind);
    f->groundSet = std::make_unique<AGGREGATESET>();
    f->initBounds();
    for (auto const& [value, name] : elements) {
        f->groundSet->insert({TERM::integer(value), program.atom(name)});
        f->updateBounds(TERM::integer(value));
    }
    f->finishBounds();
    ATOM atom(f->getKindName(), nullptr, PREDICATE_NAMES::TYPE_AGGREGATE);
    atom.setAggregate(std::make_unique<AGGREGATEATOM>(std::move(f), AGGREGATEGUARD{TERM::integer(lo), true},
                                                      AGGREGATEGUARD{TERM::integer(hi), true}));
    GATOM g(atom);
    internGroundAggregate(g);
    auto headAtoms = std::make_unique<TDISJUNCTION<GATOM>>();
    headAtoms->push_back(program.atom(head));
    auto body = std::make_unique<TCONJUNCTION<TLITERAL<GATOM>>>();
    body->add(TLITERAL<GATOM>(g, false));
    program.rules.emplace_back(std::move(headAtoms), std::move(body));
    return g;
}

AGGREGATEFUNCTION& functionOf(GATOM g) {
    return *AGGREGATEATOM::i2hAggregateFunctionTable[g.getAtom().getAggregate()->functionIndex];
}

struct Bounds {
    int lower, upper, extra1, extra2;  // extra: product and undefined zeros, or the least undefined and true values
    friend bool operator==(Bounds const&, Bounds const&) = default;
};
std::ostream& operator<<(std::ostream& out, Bounds const& b) {
    return out << b.lower << '/' << b.upper << '/' << b.extra1 << '/' << b.extra2;
}
Bounds boundsOf(AGGREGATEFUNCTION const& f) {
    if (f.kind == AGGREGATEFUNCTION::TIMES) {
        auto const& t = static_cast<TIMESFUNCTION const&>(f);
        return {f.lowerBound, f.upperBound, t.product, t.undefinedZeros};
    }
    return {f.lowerBound, f.upperBound, f.getMinUndef(), f.getMinTrue()};
}

TEST(Propagation, CountersAfterEachStepAndAfterTheirUndo) {
    GENERATOR_FIXTURE program("steps");
    program.rule("p v q :- r, not s");
    Prepared run(program);
    MODEL_GENERATOR& g = *run.generator;
    RULE_COUNTERS const& rule = g.ruleCounters[0];
    RuleCounters const initial{0, 2, 1, 1, 0, 0, 0};
    EXPECT_EQ(countersOf(rule), initial);
    EXPECT_EQ(g.potentiallySupportingRules[program["p"]], 1u);
    EXPECT_EQ(g.potentiallySupportingRules[program["q"]], 1u);

    ASSERT_TRUE(run.assume(program["r"], TV_TRUE_FROM_UNDEFINED));
    EXPECT_EQ(countersOf(rule), (RuleCounters{0, 2, 0, 1, 0, 0, 0}));
    ASSERT_TRUE(run.assume(program["s"], TV_FALSE));
    EXPECT_EQ(countersOf(rule), (RuleCounters{0, 2, 0, 0, 0, 0, 0}));
    EXPECT_EQ(g.currentCounters.closedRules, 1);  // the body is closed

    // q false leaves one head atom: p is derived true and takes the rule's
    // support; q loses it.
    ASSERT_TRUE(run.assume(program["q"], TV_FALSE));
    EXPECT_EQ(run.I.values[program["p"]], TV_TRUE_FROM_UNDEFINED);
    EXPECT_EQ(countersOf(rule), (RuleCounters{2, 1, 0, 0, 0, 0, 1}));
    EXPECT_EQ(g.potentiallySupportingRules[program["p"]], 1u);
    EXPECT_EQ(g.potentiallySupportingRules[program["q"]], 0u);
    EXPECT_EQ(g.currentCounters.satisfiedCritical, 1);

    run.undo();
    EXPECT_EQ(countersOf(rule), (RuleCounters{0, 2, 0, 0, 0, 0, 0}));
    EXPECT_EQ(run.I.values[program["p"]], TV_UNDEFINED);
    EXPECT_EQ(g.potentiallySupportingRules[program["q"]], 1u);
    run.undo();
    run.undo();
    EXPECT_EQ(countersOf(rule), initial);
    EXPECT_EQ(run.I.values[program["r"]], TV_UNDEFINED);
    EXPECT_EQ(run.I.mustBeTrueCount, 0);
}

TEST(Propagation, BodyFalseWithdrawsSupportAndFalsifiesUnsupportedHeads) {
    GENERATOR_FIXTURE program("support");
    program.program("a v b :- c. a :- d");
    Prepared run(program);
    MODEL_GENERATOR& g = *run.generator;
    EXPECT_EQ(g.potentiallySupportingRules[program["a"]], 2u);
    ASSERT_TRUE(run.assume(program["c"], TV_FALSE));
    EXPECT_EQ(g.ruleCounters[0].satisfied, 1u);
    EXPECT_EQ(g.potentiallySupportingRules[program["a"]], 1u);
    EXPECT_EQ(run.I.values[program["b"]], TV_FALSE);  // no rule left to support it
    EXPECT_EQ(run.I.values[program["a"]], TV_UNDEFINED);
    run.undo();
    EXPECT_EQ(g.potentiallySupportingRules[program["b"]], 1u);
    EXPECT_EQ(g.ruleCounters[0].satisfied, 0u);
}

TEST(Propagation, MustBeTrueAtomForcesItsOnlyRule) {
    GENERATOR_FIXTURE program("single");
    program.rule("a v b :- c, not d");
    Prepared run(program);
    ASSERT_TRUE(run.assume(program["a"], TV_MUST_BE_TRUE));
    EXPECT_EQ(program.withValue(run.I, {TV_FALSE}), "b d");
    EXPECT_EQ(program.withValue(run.I, {TV_MUST_BE_TRUE}), "a c");
    EXPECT_EQ(run.I.mustBeTrueCount, 2);
    run.undo();
    EXPECT_EQ(run.I.mustBeTrueCount, 0);
    EXPECT_EQ(program.withValue(run.I, {TV_FALSE, TV_MUST_BE_TRUE}), "");
}

// A rule whose body becomes true with head atoms undefined, must-be-true,
// undefined: the must-be-true atom becomes true and counts as chosen.
TEST(Propagation, MustBeTrueHeadAtomIsPromotedWhenTheBodyIsTrue) {
    GENERATOR_FIXTURE program("promote");
    program.program("a v b v c :- d. b :- e");
    Prepared run(program);
    MODEL_GENERATOR& g = *run.generator;
    ASSERT_TRUE(run.assume(program["b"], TV_MUST_BE_TRUE));
    ASSERT_TRUE(run.assume(program["d"], TV_TRUE_FROM_UNDEFINED));
    EXPECT_EQ(run.I.values[program["b"]], TV_TRUE_FROM_MBT);
    EXPECT_EQ(program.withValue(run.I, {TV_FALSE}), "a c");
    ASSERT_EQ(g.chosenAtomList.size(), 1u);
    EXPECT_EQ(g.chosenAtomList[0].index, program["b"]);
    EXPECT_TRUE(g.chosenAtoms->contains(GATOM(program["b"])));
    EXPECT_EQ(g.currentCounters.mbtEliminated, 1);
    EXPECT_EQ(run.I.mustBeTrueCount, 0);
}

TEST(Propagation, ViolatedRuleAndConstraintFail) {
    GENERATOR_FIXTURE program("violate");
    program.program("a :- b. :- c, not d");
    Prepared run(program);
    ASSERT_TRUE(run.assume(program["a"], TV_FALSE));
    EXPECT_EQ(run.I.values[program["b"]], TV_FALSE);  // backward through the rule
    run.undo();
    ASSERT_TRUE(run.assume(program["c"], TV_TRUE_FROM_UNDEFINED));
    EXPECT_EQ(run.I.values[program["d"]], TV_MUST_BE_TRUE);  // the constraint's last open literal
    run.undo();
    // Both literals of the constraint hold before either step ran.
    run.I.openLevel();
    ++run.generator->currentLevel;
    run.generator->assign(program["c"], TV_TRUE_FROM_UNDEFINED, run.I);
    run.generator->assign(program["d"], TV_FALSE, run.I);
    EXPECT_FALSE(run.generator->Propagate(run.I));
    EXPECT_TRUE(run.generator->propagationQueue.empty());
}

// A true atom whose supporting rule gets a second true head atom loses the
// rule's support; with no other rule left, propagation fails.
TEST(Propagation, SecondTrueHeadAtomTakesTheLastSupport) {
    GENERATOR_FIXTURE program("second");
    program.rule("a v b");
    Prepared run(program);
    ASSERT_TRUE(run.assume(program["a"], TV_TRUE_FROM_UNDEFINED));
    EXPECT_EQ(run.I.values[program["b"]], TV_FALSE);
    run.undo();
    // Both true before either step ran.
    run.I.openLevel();
    ++run.generator->currentLevel;
    run.generator->assign(program["a"], TV_TRUE_FROM_UNDEFINED, run.I);
    run.generator->assign(program["b"], TV_TRUE_FROM_UNDEFINED, run.I);
    EXPECT_FALSE(run.generator->Propagate(run.I));
}

TEST(Propagation, QueueItemsWithoutAStepAreDropped) {
    GENERATOR_FIXTURE program("drop");
    program.rule("a :- b");
    Prepared run(program);
    run.generator->propagationQueue.push_back({TV_UNDEFINED, GATOM(program["a"])});
    run.generator->propagationQueue.push_back({static_cast<TruthValue>(3), GATOM(program["b"])});
    EXPECT_TRUE(run.generator->Propagate(run.I));
    EXPECT_EQ(countersOf(run.generator->ruleCounters[0]), (RuleCounters{0, 1, 1, 0, 0, 0, 0}));
}

// Weak constraints against the cost bound: one whose weight would bring the
// cost past the bound has its last open literal forced; exactly to the
// bound only while an equal cost is not acceptable.
TEST(Propagation, WeakConstraintsPruneAgainstTheBound) {
    struct Case {
        bool acceptEqual;
        int bound;
        TruthValue expected;  // the value of b after a is made true
    };
    for (Case c : {Case{false, 2000, TV_FALSE}, Case{true, 2000, TV_UNDEFINED}, Case{true, 1000, TV_FALSE},
                   Case{false, -1, TV_UNDEFINED}}) {
        GENERATOR_FIXTURE program("weakbound" + std::to_string(c.acceptEqual) + std::to_string(c.bound));
        program.program("a :- not x. x :- not a. b :- not y. y :- not b");
        program.weak("a, b", 2000, 1);
        Prepared run(program);
        run.generator->acceptEqualCost = c.acceptEqual;
        run.generator->costBound = std::make_unique<COST>(1);
        (*run.generator->costBound)[0] = c.bound;
        ASSERT_TRUE(run.assume(program["a"], TV_TRUE_FROM_UNDEFINED));
        EXPECT_EQ(run.I.values[program["b"]], c.expected) << c.acceptEqual << " " << c.bound;
    }
}

TEST(Propagation, ViolatedWeakConstraintAddsItsWeightOrFails) {
    GENERATOR_FIXTURE program("weakcost");
    program.program("a :- not x. x :- not a");
    program.weak("a", 1500, 1);
    Prepared run(program);
    run.generator->costBound = std::make_unique<COST>(1);
    (*run.generator->costBound)[0] = 2000;
    ASSERT_TRUE(run.assume(program["a"], TV_TRUE_FROM_UNDEFINED));
    EXPECT_EQ(run.I.cost[0], 1500);
    run.undo();
    EXPECT_EQ(run.I.cost[0], 0);
    (*run.generator->costBound)[0] = 1500;
    EXPECT_FALSE(run.assume(program["a"], TV_TRUE_FROM_UNDEFINED));  // equal is not acceptable yet
}

// A product over the values 0, 0 and 3 that must be 0: one false zero
// leaves it open, the second closes it; every bound comes back with the
// undo of its level.
TEST(Propagation, ProductBoundsFollowTheirElementsAndComeBackWithTheirUndo) {
    GENERATOR_FIXTURE program("aggtimes");
    program.program("z1 v y1. z2 v y2. t3 v y3");
    GATOM g = aggregateRule(program, "ok", AGGREGATEFUNCTION::TIMES, {{0, "z1"}, {0, "z2"}, {3, "t3"}}, 0, 0);
    Prepared run(program);
    AGGREGATEFUNCTION const& f = functionOf(g);
    Bounds const initial{0, 3, 1, 2};
    ASSERT_EQ(boundsOf(f), initial);

    ASSERT_TRUE(run.assume(program["z1"], TV_FALSE));
    EXPECT_EQ(boundsOf(f), (Bounds{0, 3, 1, 1}));
    EXPECT_EQ(run.I.values[g.index], TV_UNDEFINED);  // z2 can still make the product 0
    ASSERT_TRUE(run.assume(program["t3"], TV_TRUE_FROM_UNDEFINED));
    ASSERT_TRUE(run.assume(program["z2"], TV_FALSE));
    EXPECT_EQ(boundsOf(f), (Bounds{3, 3, 3, 0}));
    EXPECT_EQ(run.I.values[g.index], TV_FALSE);
    EXPECT_EQ(run.I.values[program["ok"]], TV_FALSE);
    for (int i = 0; i < 3; ++i) run.undo();
    EXPECT_EQ(boundsOf(f), initial);

    ASSERT_TRUE(run.assume(program["z2"], TV_TRUE_FROM_UNDEFINED));
    EXPECT_EQ(boundsOf(f), (Bounds{0, 0, 0, 1}));
    EXPECT_EQ(run.I.values[program["ok"]], TV_TRUE_FROM_UNDEFINED);
    run.undo();
    EXPECT_EQ(boundsOf(f), initial);
}

// A minimum over 1 and 5 with the guards 3 and INT_MAX: a true element
// moves the upper bound, which its undo restores. Once 1 is false the
// minimum is 5 or, with 5 false too, INT_MAX: both within the guards.
TEST(Propagation, MinimumBoundsComeBackWithTheirUndoAndEndAtIntMax) {
    GENERATOR_FIXTURE program("aggmin");
    program.program("a1 v b1. a5 v b5");
    GATOM g = aggregateRule(program, "ok", AGGREGATEFUNCTION::MIN, {{1, "a1"}, {5, "a5"}}, 3, INT_MAX);
    Prepared run(program);
    AGGREGATEFUNCTION const& f = functionOf(g);
    Bounds const initial{1, INT_MAX, 1, INT_MAX};
    ASSERT_EQ(boundsOf(f), initial);

    ASSERT_TRUE(run.assume(program["a5"], TV_TRUE_FROM_UNDEFINED));
    EXPECT_EQ(boundsOf(f), (Bounds{1, 5, 1, 5}));
    run.undo();
    EXPECT_EQ(boundsOf(f), initial);

    ASSERT_TRUE(run.assume(program["a1"], TV_FALSE));
    EXPECT_EQ(boundsOf(f), (Bounds{5, INT_MAX, 5, INT_MAX}));
    EXPECT_EQ(run.I.values[g.index], TV_TRUE_FROM_UNDEFINED);
    ASSERT_TRUE(run.assume(program["a5"], TV_FALSE));
    EXPECT_EQ(boundsOf(f), (Bounds{INT_MAX, INT_MAX, INT_MAX, INT_MAX}));
    EXPECT_EQ(run.I.values[g.index], TV_TRUE_FROM_UNDEFINED);
    run.undo();
    run.undo();
    EXPECT_EQ(boundsOf(f), initial);
    EXPECT_EQ(run.I.values[g.index], TV_UNDEFINED);
}

// An element whose atom heads no rule is false before any choice, and the
// aggregates over it learn so: a sum over it alone is settled, a count that
// also holds an open element loses it from its upper bound.
TEST(Propagation, ElementWithoutARuleIsFalseInItsAggregatesBeforeAnyChoice) {
    GENERATOR_FIXTURE program("aggnorule");
    program.program("x v y");
    GATOM count = aggregateRule(program, "ok1", AGGREGATEFUNCTION::COUNT, {{1, "n"}, {2, "x"}}, 0, 0);
    aggregateRule(program, "ok2", AGGREGATEFUNCTION::SUM, {{1, "n"}}, 0, 0);
    auto generator = program.generator();
    GINTERPRET I(program.levels);
    I.cost = COST(program.levels);
    generator->init(I);
    ASSERT_TRUE(generator->ComputeWellFounded(I));
    EXPECT_EQ(I.values[program["n"]], TV_FALSE);
    EXPECT_EQ(functionOf(count).lowerBound, 0);
    EXPECT_EQ(functionOf(count).upperBound, 1);
    EXPECT_EQ(program.trueAtoms(I), "ok2");
    EXPECT_EQ(program.withValue(I, {TV_UNDEFINED}), "ok1 x y");
}

TEST(Propagation, DebuggingPrintersShowTheCounters) {
    GENERATOR_FIXTURE program("dbg");
    program.program("p v q :- r, not s. :- p, not r");
    Prepared run(program);
    ASSERT_TRUE(run.assume(program["s"], TV_FALSE));
    std::ostringstream rulesText, constraintsText;
    run.generator->PrintGruleCounters(rulesText);
    run.generator->PrintGconstraintCounters(constraintsText);
    EXPECT_EQ(rulesText.str(), "dbg_p v dbg_q :- dbg_r, not dbg_s. has 2/1/0 undefined literals in H/B+/B-\n");
    EXPECT_EQ(constraintsText.str(), ":- dbg_p, not dbg_r. has 1/1 undefined literals in B+/B-\n");
    std::ostringstream atomsText;
    run.generator->PrintGatomRulesConstraints(atomsText);
    EXPECT_NE(atomsText.str().find("dbg_p has 1 rule(s) potentially supporting it and occurs\n"
                                   "\tin the head of \n\t   dbg_p v dbg_q :- dbg_r, not dbg_s.\n"
                                   "\tin the positive body of \n\t   :- dbg_p, not dbg_r.\n"),
              std::string::npos);
}

}  // namespace
