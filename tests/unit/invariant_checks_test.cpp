// The generator's invariant checks: they accept every state propagation and
// undo leave, and end the run with status 99 on a state that breaks one of
// the invariants (a corrupted counter, support or founded source).
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "generator_fixture.h"

namespace {

// A generator after the well-founded computation, at the root of its search.
struct Root {
    GENERATOR_FIXTURE program;
    std::unique_ptr<MODEL_GENERATOR> g;
    GINTERPRET I;

    Root(std::string const& prefix, std::string const& text) : program(prefix) {
        program.program(text);
        g = program.generator();
        I = GINTERPRET(program.levels);
        g->init(I);
        g->initNonHCFRules();
        EXPECT_TRUE(g->ComputeWellFounded(I));
        g->currentLevel = 1;
        I.trailing = true;
    }
    bool assume(std::string const& name, TruthValue value) {
        I.openLevel();
        ++g->currentLevel;
        g->assign(program[name], value, I);
        return g->Propagate(I);
    }
    // Closes the top level with the checks of an undo, in any build.
    void checkedUndo() {
        g->noteUndone(I);
        g->closeLevel(I, false);
        g->checkUndone(I);
    }
    void checkAll() {
        for (std::size_t r = 0; r < g->rules.size(); ++r) g->checkRuleCounters(r, I);
        for (std::size_t c = 0; c < g->constraints.size(); ++c)
            g->checkConstraintCounters(g->constraintCounters, g->constraintAtoms, c, I);
        for (unsigned a = 0; a < g->potentiallySupportingRules.size(); ++a) g->checkSupport(a);
    }
};

// Disjunction, a head atom twice, negation, a cyclic component and
// constraints; the walk makes atoms false, true and must-be-true.
std::string const program =
    "a v b :- c. c :- not d. d :- not c. e :- a. e :- f. f v f v g :- not h. h :- not f, c."
    "p :- q. q :- p. p :- not r. r :- not p. s v t :- p. :- s, b. :- not e, d";
std::vector<std::string> const names{"a", "b", "c", "d", "e", "f", "g", "h", "p", "q", "r", "s", "t"};

TEST(InvariantChecks, AcceptWhatPropagationAndUndoLeave) {
    for (unsigned seed : {1u, 2u, 3u, 4u}) {
        Root root("accept" + std::to_string(seed), program);
        root.checkAll();
        std::mt19937 random(seed);
        for (int step = 0; step < 200; ++step) {
            std::vector<std::string> open;
            for (std::string const& n : names)
                if (root.I.isUndefined(GATOM(root.program[n]))) open.push_back(n);
            if (root.g->currentLevel > 1 && (open.empty() || random() % 3 == 0)) {
                root.checkedUndo();
                root.checkAll();
                continue;
            }
            if (open.empty()) break;
            TruthValue value = std::array{TV_FALSE, TV_MUST_BE_TRUE, TV_TRUE_FROM_UNDEFINED}[random() % 3];
            if (root.assume(open[random() % open.size()], value)) {
                root.checkAll();
            } else {
                root.checkedUndo();
                root.checkAll();
            }
        }
    }
}

// Each corruption, made in a fresh root, then the check that must see it.
TEST(InvariantChecksDeathTest, EndTheRunOnABrokenInvariant) {
    struct CASE {
        char const* what;
        std::function<void(Root&)> corruptAndCheck;
        char const* message;
    };
    std::vector<CASE> const cases{
        {"rule counter", [](Root& root) {
             ++root.g->ruleCounters[0].undefinedHead;
             root.checkAll();
         }, "rule counters differ from the atom values"},
        {"constraint counter", [](Root& root) {
             ++root.g->constraintCounters.open[0].undefinedPosBody;
             root.checkAll();
         }, "constraint counters differ from the atom values"},
        {"support", [](Root& root) {
             ++root.g->potentiallySupportingRules[root.program["e"]];
             root.g->checkSupport(root.program["e"]);
         }, "potential support differs"},
        {"a change left off the trail", [](Root& root) {
             // The rule a v b :- c: c true, then a counter changed behind the trail's back.
             ASSERT_TRUE(root.assume("c", TV_TRUE_FROM_UNDEFINED));
             ++root.g->ruleCounters[0].mbtHead;
             root.checkedUndo();
         }, "rule counters differ from the atom values"},
        {"a counter changed with no atom", [](Root& root) {
             ASSERT_TRUE(root.assume("c", TV_TRUE_FROM_UNDEFINED));
             std::size_t last = root.g->ruleCounters.size() - 1;  // s v t :- p: untouched by c
             root.g->setCounter(root.g->ruleCounters[last].unused, 1);
             root.checkedUndo();
         }, "record counters changed while none of its atoms did"},
        {"unfounded atoms", [](Root& root) {
             unsigned p = root.program["p"];
             root.g->foundedSources.unfounded = {p};
             root.g->checkUnfounded(root.g->atomComponent[p], root.I);
         }, "incremental unfounded set differs"},
        {"source ranks", [](Root& root) {
             unsigned p = root.program["p"], q = root.program["q"];
             ASSERT_NE(root.g->foundedSources.source[q], FOUNDED_SOURCES::NONE);  // q founded through p
             root.g->foundedSources.rank[q] = root.g->foundedSources.rank[p];
             root.g->checkUnfounded(root.g->atomComponent[p], root.I);
         }, "founded sources out of rank order"},
    };
    int n = 0;
    for (CASE const& c : cases) {
        SCOPED_TRACE(c.what);
        Root root("broken" + std::to_string(n++), program);
        root.checkAll();  // sound before the corruption
        EXPECT_EXIT(c.corruptAndCheck(root), ::testing::ExitedWithCode(99), c.message);
    }
}

}  // namespace
