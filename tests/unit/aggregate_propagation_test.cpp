// What a false #count atom forces in its set: the count must end outside
// its guards, and only when one side is already out of reach does every
// open element have to go the other way.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "generator_fixture.h"

namespace {

// lo <= #count{1:x1, ..., n:xn} <= hi over the guesses "xi v yi", used in
// the body of a rule so that nothing decides it before the test does.
struct CountProgram {
    GENERATOR_FIXTURE program;
    GATOM aggregate;

    CountProgram(std::string const& prefix, int elements, int lo, int hi) : program(prefix) {
        std::unique_ptr<AGGREGATEFUNCTION> f = AGGREGATEFUNCTION::make(AGGREGATEFUNCTION::COUNT);
        f->groundSet = std::make_unique<AGGREGATESET>();
        f->initBounds();
        for (int i = 1; i <= elements; ++i) {
            std::string const n = std::to_string(i);
            program.rule("x" + n + " v y" + n);
            f->groundSet->insert({TERM::integer(i), program.atom("x" + n)});
            f->updateBounds(TERM::integer(i));
        }
        f->finishBounds();
        ATOM atom(f->getKindName(), nullptr, PREDICATE_NAMES::TYPE_AGGREGATE);
        atom.setAggregate(std::make_unique<AGGREGATEATOM>(std::move(f), AGGREGATEGUARD{TERM::integer(lo), true},
                                                          AGGREGATEGUARD{TERM::integer(hi), true}));
        aggregate = GATOM(atom);
        internGroundAggregate(aggregate);
        auto head = std::make_unique<TDISJUNCTION<GATOM>>();
        head->push_back(program.atom("ok"));
        auto body = std::make_unique<TCONJUNCTION<TLITERAL<GATOM>>>();
        body->add(TLITERAL<GATOM>(aggregate, false));
        program.rules.emplace_back(std::move(head), std::move(body));
    }
};

struct FalseCountCase {
    char const* name;
    int elements, lo, hi;
    std::vector<std::string> trueFirst;  // elements made true before the aggregate is false
    char const* mustBeTrue;              // elements forced must-be-true
    char const* forcedFalse;             // elements forced false
};

// Each case runs on a generator set up for a search, with one level per
// assumption: the elements of `trueFirst`, then the aggregate false.
TEST(AggregatePropagation, FalseCountForcesItsOpenElementsOnlyWhenOneSideIsOutOfReach) {
    std::vector<FalseCountCase> const cases = {
        // Three elements, at most 2 allowed: the count must be 3, and
        // without this a search needs a choice for it.
        {"atmost", 3, 0, 2, {}, "x1 x2 x3", ""},
        // The lower guard is reached already: the count must exceed 2.
        {"reached", 3, 1, 2, {"x1"}, "x2 x3", ""},
        // The count cannot exceed 5: it must stay below 1.
        {"below", 2, 1, 5, {}, "", "x1 x2"},
        // Either 0 or 2 and more: no single element decides.
        {"between", 3, 1, 1, {}, "", ""},
        // 2 or 3 both exceed 1: no element is needed on its own.
        {"twoabove", 3, 0, 1, {}, "", ""},
        // 0 or 1 both stay below 2: no element is ruled out on its own.
        {"twobelow", 3, 2, 5, {}, "", ""},
    };
    for (FalseCountCase const& c : cases) {
        SCOPED_TRACE(c.name);
        CountProgram count(std::string("aggprop_") + c.name, c.elements, c.lo, c.hi);
        GENERATOR_FIXTURE& program = count.program;
        auto generator = program.generator();
        GINTERPRET I(program.levels);
        I.cost = COST(program.levels);
        generator->init(I);
        generator->initNonHCFRules();
        I.trailing = true;
        generator->currentLevel = 1;
        auto assume = [&](unsigned atom, TruthValue v) {
            I.openLevel();
            ++generator->currentLevel;
            generator->assign(atom, v, I);
            return generator->Propagate(I);
        };
        for (std::string const& name : c.trueFirst) ASSERT_TRUE(assume(program[name], TV_TRUE_FROM_UNDEFINED));
        ASSERT_EQ(I.values[count.aggregate.index], TV_UNDEFINED);
        ASSERT_TRUE(assume(count.aggregate.index, TV_FALSE));

        auto elementsWith = [&](std::set<int> const& values) {
            std::string names;
            for (int i = 1; i <= c.elements; ++i)
                if (std::string const x = "x" + std::to_string(i); values.count(I.values[program[x]]))
                    names += (names.empty() ? "" : " ") + x;
            return names;
        };
        // A forced element stays must-be-true or, once its y is false, is
        // true from must-be-true; an element that was only chosen is true
        // from undefined.
        EXPECT_EQ(elementsWith({TV_MUST_BE_TRUE, TV_TRUE_FROM_MBT}), c.mustBeTrue);
        EXPECT_EQ(elementsWith({TV_FALSE}), c.forcedFalse);
    }
}

}  // namespace
