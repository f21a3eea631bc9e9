#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "checker/check_program.h"
#include "checker/checker_statistics.h"
#include "checker/model_checker.h"
#include "core/options.h"
#include "ground_program_fixture.h"

namespace {

// Sets the model-check mode for one scope.
class MODE {
public:
    explicit MODE(unsigned mode) : saved_(OptionModelCheckMode) { OptionModelCheckMode = mode; }
    ~MODE() { OptionModelCheckMode = saved_; }

private:
    unsigned saved_;
};

struct ANSWER {
    bool stable;
    bool found;
    std::string set;  // the reported set's atoms, "?" for any nonempty unfounded set
};

// Runs IsStable in `mode` with every true atom chosen, over the program's
// own dependency graph; the out-set starts with a mark on every atom.
ANSWER check(GROUND_PROGRAM_FIXTURE& p, GINTERPRET const& I, GATOMSET const& chosen, unsigned mode,
             bool headCycleFree = false) {
    MODE scoped(mode);
    DEPGRAPH<GATOM> graph(p.rules, {}, 0);
    GATOMSET out;
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = 9;
    bool found = true;
    bool stable = IsStable(I, p.rules, headCycleFree, &graph, chosen, &out, &found);
    std::string set;
    if (found) {
        set = p.names(out);
        // Whatever the search reports must be an unfounded set of true atoms.
        EXPECT_TRUE(IsUnfoundedSet(out, I, p.rules, nullptr)) << set;
        for (std::size_t i = 0; i < out.size(); ++i)
            if (out[i]) {
                EXPECT_TRUE(isTrueAtom(I, GATOM(unsigned(i)))) << set;
            }
    } else {
        for (std::size_t i = 0; i < out.size(); ++i) EXPECT_EQ(out[i], 9) << "the out-set was written";
    }
    return {stable, found, set};
}

// The rules a transformation appended, printed: "head <- body" per rule and
// "<- body" per constraint.
std::string printed(GROUND_PROGRAM_FIXTURE const& p, std::vector<GROUND_RULE> const& rules,
                    std::vector<GROUND_CONSTRAINT> const& constraints) {
    auto names = [&](auto const& atoms) {
        std::string out;
        for (auto const& a : atoms) {
            GATOMSET one;
            one.add(GATOM(a));
            out += (out.empty() ? "" : " ") + p.names(one);
        }
        return out;
    };
    std::string out;
    for (GROUND_RULE const& r : rules) {
        std::vector<GATOM> body;
        if (r.body)
            for (GROUND_LITERAL const& l : *r.body) body.push_back(l.atom);
        out += names(*r.head) + " <- " + names(body) + "; ";
    }
    for (GROUND_CONSTRAINT const& c : constraints) {
        std::vector<GATOM> body;
        for (GROUND_LITERAL const& l : c.body) body.push_back(l.atom);
        out += "<- " + names(body) + "; ";
    }
    return out;
}

}  // namespace

TEST(CheckProgram, TransformsARuleInBothForms) {
    GROUND_PROGRAM_FIXTURE p("cp_forms");
    GROUND_RULE const& rule = p.add("a v b :- c, d, not e");
    GINTERPRET I = p.total("a b c d");
    struct CASE {
        char const* X;
        bool swap;
        char const* expected;
    };
    CASE cases[] = {
        {"a b c d", true, "c d <- a b; "},
        {"a b", true, "<- a b; "},
        {"a b c d", false, "a b <- c d; "},
        {"a b", false, "a b <- ; "},
    };
    for (CASE const& c : cases) {
        SCOPED_TRACE(std::string(c.X) + (c.swap ? " swapping" : " direct"));
        std::vector<GROUND_RULE> rules;
        std::vector<GROUND_CONSTRAINT> constraints;
        RULE_FACTORY factory(rules, constraints);
        EXPECT_TRUE(addTransformedRule(rule, I, p.set(c.X), factory, c.swap));
        EXPECT_EQ(printed(p, rules, constraints), c.expected);
    }
}

TEST(CheckProgram, RulesThatCannotSupportAreNotTransformed) {
    GROUND_PROGRAM_FIXTURE p("cp_never");
    char const* rules[] = {
        "a :- a, b",      // a positive body atom that is also a head atom
        "a :- f",         // a false body atom
        "a :- not b",     // a true default-negated atom
        "a v c :- b",     // a true head atom outside X
        "f :- a",         // no true head atom
        ":- a",           // no head
    };
    for (char const* text : rules) p.add(text);
    GINTERPRET I = p.total("a b c");
    GATOMSET X = p.set("a b");
    for (GROUND_RULE const& rule : p.rules)
        for (bool swap : {true, false}) {
            std::vector<GROUND_RULE> out;
            std::vector<GROUND_CONSTRAINT> constraints;
            RULE_FACTORY factory(out, constraints);
            EXPECT_FALSE(addTransformedRule(rule, I, X, factory, swap)) << std::size_t(&rule - p.rules.data());
            EXPECT_TRUE(out.empty() && constraints.empty());
        }
}

TEST(CheckProgram, CoveringRuleHoldsTheChosenAndMustBeTrueAtomsOfX) {
    GROUND_PROGRAM_FIXTURE p("cp_cover");
    p.add("a v b v c v d :- e");
    GINTERPRET I = p.total("a b! c d e!");
    GATOMSET X = p.set("a b c");  // d and e are must-be-true or chosen but not in X
    GATOMSET chosen = p.set("c d");
    std::vector<unsigned> members;
    for (GATOM a : p.atoms())
        if (X.contains(a)) members.push_back(a.index);
    std::vector<GROUND_RULE> rules;
    std::vector<GROUND_CONSTRAINT> constraints;
    // The one rule has d, true and outside X, in its head: not transformed.
    EXPECT_EQ(TransformAllRules(p.rules, I, chosen, X, members, rules, constraints), 0u);
    EXPECT_EQ(printed(p, rules, constraints), "b c <- ; ");
    EXPECT_EQ(rules.front().body, nullptr);
}

TEST(InnerCheck, EmptyCoveringRulePassesWhenRulesWereTransformed) {
    // a and b support each other only: unfounded, but neither is chosen
    // nor must-be-true, so the check program has the empty clause.
    GROUND_PROGRAM_FIXTURE p("ic_nocover");
    p.add("a :- b");
    p.add("b :- a");
    GINTERPRET I = p.total("a b");
    GATOMSET X = p.set("a b");
    std::vector<unsigned> members{p.atom("a").index, p.atom("b").index};
    GATOMSET out;
    bool found = false;
    EXPECT_TRUE(ExecuteInnerMCAlgorithm(p.rules, I, GATOMSET(), X, members, MCM_SAT, {&out, &found}));
    EXPECT_FALSE(found);
}

TEST(InnerCheck, WithoutTransformableRulesTheLowestCoveringAtomIsReported) {
    GROUND_PROGRAM_FIXTURE p("ic_noclause");
    p.add("a :- a");
    p.add("b :- b");
    p.add("c :- c");
    GINTERPRET I = p.total("a b! c");
    GATOMSET X = p.set("a b c");
    std::vector<unsigned> members{p.atom("a").index, p.atom("b").index, p.atom("c").index};
    GATOMSET chosen = p.set("c");

    GATOMSET out;
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = 1;
    bool found = false;
    EXPECT_FALSE(ExecuteInnerMCAlgorithm(p.rules, I, chosen, X, members, MCM_SAT, {&out, &found}));
    EXPECT_TRUE(found);
    EXPECT_EQ(p.names(out), "b");
    for (std::size_t i = 0; i < out.size(); ++i) EXPECT_EQ(out[i], i == p.atom("b").index ? 1 : 0);

    // Without an out-set the answer is the same.
    found = false;
    EXPECT_FALSE(ExecuteInnerMCAlgorithm(p.rules, I, chosen, X, members, MCM_SAT, {nullptr, &found}));
    EXPECT_TRUE(found);

    // With the covering rule empty as well there is nothing to report.
    GINTERPRET plain = p.total("a b c");
    out.clear();
    found = false;
    EXPECT_FALSE(ExecuteInnerMCAlgorithm(p.rules, plain, GATOMSET(), X, members, MCM_SAT, {&out, &found}));
    EXPECT_FALSE(found);
    EXPECT_EQ(p.names(out), "");
}

TEST(InnerCheckDeathTest, OnlyTheSatMethodIsAccepted) {
    GROUND_PROGRAM_FIXTURE p("ic_method");
    p.add("a v b");
    GINTERPRET I = p.total("a b");
    GATOMSET X = p.set("a b");
    std::vector<unsigned> members{p.atom("a").index, p.atom("b").index};
    // An empty X passes before the method is looked at.
    EXPECT_TRUE(ExecuteInnerMCAlgorithm(p.rules, I, X, GATOMSET(), {}, MCM_NONE, {}));
    EXPECT_EXIT(ExecuteInnerMCAlgorithm(p.rules, I, X, X, members, MCM_NONE, {}), testing::ExitedWithCode(99),
                "model check");
    EXPECT_EXIT(ExecuteInnerMCAlgorithm(p.rules, I, X, X, members, MCM_GENERATOR, {}),
                testing::ExitedWithCode(99), "model check");
}

// Each program and candidate in every mode: whether it is stable, whether
// an unfounded set is reported, and which.
TEST(ModelChecker, ModesOnSmallPrograms) {
    struct CASE {
        char const* what;
        std::vector<char const*> rules;
        char const* model;
        ANSWER modes[4];  // 0, 1, 5, 9
    };
    ANSWER const stable{true, false, ""};
    ANSWER const unstableSilently{false, false, ""};
    CASE cases[] = {
        {"a head cycle without support",
         {"a v b :- c", "a :- b", "b :- a"},
         "a b",
         // Mode 5's reduced program has no disjunction left: it fails
         // without a search.
         {{false, true, "a b"}, {false, true, "a b"}, unstableSilently, {false, true, "a b"}}},
        {"a head cycle that is stable", {"a v b", "a :- b", "b :- a"}, "a b", {stable, stable, stable, stable}},
        {"a disjunction with both atoms true",
         {"a v b"},
         "a b",
         {unstableSilently, unstableSilently, unstableSilently, {false, true, "?"}}},
        {"an atom supported only by itself",
         {"a :- a"},
         "a",
         {unstableSilently, unstableSilently, unstableSilently, {false, true, "a"}}},
        {"atoms with external support", {"a v b", "c :- a"}, "a c", {stable, stable, stable, stable}},
        {"no true atoms", {"a :- b", "b :- a"}, "", {stable, stable, stable, stable}},
        // A repeated atom is not another head atom: a is supported.
        {"a head that repeats a true atom", {"a v b v a", "b v c"}, "a c", {stable, stable, stable, stable}},
        // z occurs in no rule, so no component of the graph holds it.
        {"a true atom that no rule names",
         {"a v b"},
         "a z",
         {unstableSilently, unstableSilently, unstableSilently, {false, true, "z"}}},
        {"a head cycle broken by support from outside",
         {"a v b :- c", "a :- b", "b :- a", "c v d", "b :- not d"},
         "a b c",
         {stable, stable, stable, stable}},
    };
    unsigned const modes[] = {0, 1, 5, 9};
    int n = 0;
    for (CASE const& c : cases) {
        GROUND_PROGRAM_FIXTURE p("mc_modes" + std::to_string(n++));
        for (char const* r : c.rules) p.add(r);
        GINTERPRET I = p.total(c.model);
        GATOMSET chosen = p.set(c.model);
        for (int m = 0; m < 4; ++m) {
            SCOPED_TRACE(std::string(c.what) + ", mode " + std::to_string(modes[m]));
            ANSWER got = check(p, I, chosen, modes[m]);
            EXPECT_EQ(got.stable, c.modes[m].stable);
            EXPECT_EQ(got.found, c.modes[m].found);
            if (c.modes[m].set == "?")
                EXPECT_FALSE(got.set.empty());
            else
                EXPECT_EQ(got.set, c.modes[m].set);
        }
    }
}

TEST(ModelChecker, AggregateAtomsAreNeverCandidates) {
    // g supports only itself, but it is an aggregate atom.
    GROUND_PROGRAM_FIXTURE p("mc_aggregate");
    p.aggregateAtom("g");
    p.add("g :- g");
    p.add("a :- g");
    GINTERPRET I = p.total("g a");
    for (unsigned mode : {0u, 1u, 5u, 9u}) {
        SCOPED_TRACE(mode);
        ANSWER got = check(p, I, p.set("g a"), mode);
        EXPECT_TRUE(got.stable);
        EXPECT_FALSE(got.found);
    }
}

TEST(ModelChecker, MustBeTrueAtomsAreSearchedWithoutBeingChosen) {
    GROUND_PROGRAM_FIXTURE p("mc_mbt");
    p.add("a v b :- c");
    p.add("a :- b");
    p.add("b :- a");
    // Nothing chosen: the head cycle passes. b must be true: it fails.
    EXPECT_TRUE(check(p, p.total("a b"), GATOMSET(), 0).stable);
    ANSWER got = check(p, p.total("a b!"), GATOMSET(), 0);
    EXPECT_FALSE(got.stable);
    EXPECT_TRUE(got.found);
    EXPECT_EQ(got.set, "a b");
}

TEST(ModelChecker, PartialCheckLetsUndefinedAtomsSupport) {
    GROUND_PROGRAM_FIXTURE p("mc_partial");
    p.add("a v b :- c");
    p.add("a :- b");
    p.add("b :- a");
    GATOMSET chosen = p.set("a b");
    for (unsigned mode : {0u, 1u, 9u}) {
        SCOPED_TRACE(mode);
        EXPECT_TRUE(check(p, p.partial("a b", ""), chosen, mode).stable);  // c may still become true
        EXPECT_FALSE(check(p, p.partial("a b", "c"), chosen, mode).stable);
    }
}

TEST(ModelChecker, ComponentModeStopsAtTheFirstFailingComponent) {
    // Two unsupported head cycles, each its own component.
    GROUND_PROGRAM_FIXTURE p("mc_first");
    for (char const* r : {"a v b :- c", "a :- b", "b :- a", "d v e :- f", "d :- e", "e :- d"}) p.add(r);
    DEPGRAPH<GATOM> graph(p.rules, {}, 0);
    bool abFirst = graph.componentOf(p.atom("a").index) < graph.componentOf(p.atom("d").index);
    ANSWER got = check(p, p.total("a b d e"), p.set("a b d e"), 1);
    EXPECT_FALSE(got.stable);
    EXPECT_TRUE(got.found);
    EXPECT_EQ(got.set, abFirst ? "a b" : "d e");
}

TEST(ModelChecker, ModeNineSearchesEveryTrueAtom) {
    // A thousand facts, all supported: mode 0 reduces them all away, mode 9
    // hands every one to the search (larger than any other test's set).
    GROUND_PROGRAM_FIXTURE p("mc_nine");
    std::string all;
    for (int i = 0; i < 1000; ++i) {
        std::string name = "f" + std::to_string(i);
        p.add(name);
        all += name + " ";
    }
    GINTERPRET I = p.total(all);
    GATOMSET chosen = p.set(all);
    EXPECT_TRUE(check(p, I, chosen, 0).stable);
    EXPECT_LT(global_max_rwiplus, 1000u);
    EXPECT_TRUE(check(p, I, chosen, 9).stable);
    EXPECT_GE(global_max_rwiplus, 1000u);
}

TEST(ModelCheckerDeathTest, UnknownModeEndsTheRunAtTheFirstCheck) {
    GROUND_PROGRAM_FIXTURE p("mc_badmode");
    p.add("a");
    GINTERPRET I = p.total("a");
    DEPGRAPH<GATOM> graph(p.rules, {}, 0);
    EXPECT_EXIT(
        {
            OptionModelCheckMode = 3;
            IsStable(I, p.rules, false, &graph, GATOMSET(), nullptr, nullptr);
        },
        testing::ExitedWithCode(99), "model check");
}

TEST(ModelChecker, StatisticsLines) {
    double worst = global_worst_time, inner = global_worst_inner_time;
    unsigned largest = global_max_rwiplus;
    struct CASE {
        double worst, inner;
        unsigned largest;
        char const* expected;
    };
    CASE cases[] = {
        {0, 0, 0,
         "Worst single MC time      : 0s\nWorst single inner MC time: 0s\nMax. atoms for inner MC   : 0\n"},
        {1.5, 0.000123456789, 42,
         "Worst single MC time      : 1.5s\nWorst single inner MC time: 0.000123457s\nMax. atoms for inner MC   : 42\n"},
    };
    for (CASE const& c : cases) {
        global_worst_time = c.worst;
        global_worst_inner_time = c.inner;
        global_max_rwiplus = c.largest;
        testing::internal::CaptureStderr();
        ModelCheckerStats();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.expected);
    }
    global_worst_time = worst;
    global_worst_inner_time = inner;
    global_max_rwiplus = largest;
}

namespace {

// Whether the total interpretation `model` (a bit per atom) is an answer
// set of `rules`: a model of them that is a minimal model of their reduct.
bool isAnswerSet(std::vector<std::vector<int>> const& heads, std::vector<std::vector<int>> const& positive,
                 std::vector<std::vector<int>> const& negative, unsigned model) {
    auto holds = [](std::vector<int> const& atoms, unsigned set) {
        for (int a : atoms)
            if (!((set >> a) & 1)) return false;
        return true;
    };
    auto meets = [](std::vector<int> const& atoms, unsigned set) {
        for (int a : atoms)
            if ((set >> a) & 1) return true;
        return false;
    };
    for (unsigned smaller = model;; smaller = (smaller - 1) & model) {
        bool modelOfReduct = true;
        for (std::size_t r = 0; r < heads.size() && modelOfReduct; ++r)
            if (!meets(negative[r], model) && holds(positive[r], smaller) && !meets(heads[r], smaller))
                modelOfReduct = false;
        if (modelOfReduct && smaller != model) return false;
        if (smaller == model && !modelOfReduct) return false;
        if (smaller == 0) return true;
    }
}

}  // namespace

// Every mode against the definition of answer sets, on random small
// disjunctive programs and every model of each.
TEST(ModelChecker, AgreesWithTheDefinitionOfAnswerSets) {
    std::mt19937 random(4711);
    int unstable = 0, reported = 0;
    for (int round = 0; round < 150; ++round) {
        int n = 3 + int(random() % 3);
        int m = 2 + int(random() % 5);
        std::vector<std::vector<int>> heads(m), positive(m), negative(m);
        GROUND_PROGRAM_FIXTURE p("mc_random" + std::to_string(round));
        std::string program;  // for the failure message
        for (int i = 0; i < n; ++i) p.atom("a" + std::to_string(i));
        for (int r = 0; r < m; ++r) {
            int headSize = 1 + int(random() % 3);
            for (int k = 0; k < headSize; ++k) heads[r].push_back(int(random() % unsigned(n)));
            for (int k = int(random() % 3); k > 0; --k) positive[r].push_back(int(random() % unsigned(n)));
            if (random() % 3 == 0) negative[r].push_back(int(random() % unsigned(n)));
            std::string text;
            for (int a : heads[r]) text += (text.empty() ? "a" : " v a") + std::to_string(a);
            std::string body;
            for (int a : positive[r]) body += (body.empty() ? "a" : ", a") + std::to_string(a);
            for (int a : negative[r]) body += (body.empty() ? "not a" : ", not a") + std::to_string(a);
            p.add(body.empty() ? text : text + " :- " + body);
            program += (body.empty() ? text : text + " :- " + body) + ". ";
        }
        for (unsigned model = 0; model < (1u << n); ++model) {
            bool isModel = true;
            for (int r = 0; r < m; ++r) {
                bool body = true;
                for (int a : positive[r]) body &= ((model >> a) & 1) != 0;
                for (int a : negative[r]) body &= ((model >> a) & 1) == 0;
                bool head = false;
                for (int a : heads[r]) head |= ((model >> a) & 1) != 0;
                if (body && !head) isModel = false;
            }
            if (!isModel) continue;
            bool expected = isAnswerSet(heads, positive, negative, model);
            unstable += !expected;
            std::string names;
            for (int a = 0; a < n; ++a)
                if ((model >> a) & 1) names += "a" + std::to_string(a) + " ";
            GINTERPRET I = p.total(names);
            GATOMSET chosen = p.set(names);
            for (unsigned mode : {0u, 1u, 5u, 9u}) {
                ANSWER got = check(p, I, chosen, mode);
                ASSERT_EQ(got.stable, expected) << program << "mode " << mode << ", model " << names;
                if (got.found) {
                    EXPECT_FALSE(got.set.empty());
                    ++reported;
                }
            }
        }
    }
    EXPECT_GT(unstable, 50);
    EXPECT_GT(reported, 50);
}
