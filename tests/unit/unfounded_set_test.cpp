#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "checker/model_checker.h"
#include "ground_program_fixture.h"

namespace {

// Positions of the collected rules in the fixture's rule vector.
std::vector<std::size_t> positions(GROUND_PROGRAM_FIXTURE const& p, std::vector<GROUND_RULE const*> const& list) {
    std::vector<std::size_t> out;
    for (GROUND_RULE const* r : list) out.push_back(std::size_t(r - p.rules.data()));
    return out;
}

}  // namespace

TEST(UnfoundedSet, BlockedAndSupportingRules) {
    struct CASE {
        char const* what;
        std::vector<char const*> rules;
        char const* trueAtoms;
        char const* falseAtoms;  // all others undefined
        char const* X;
        bool unfounded;
        std::vector<std::size_t> collected;  // rules appended to the out-vector
    };
    CASE cases[] = {
        {"an empty set", {"a :- b", "b"}, "a b", "", "", true, {}},
        {"a fact supports its head", {"a :- b", "b v a"}, "a", "b", "a", false, {0}},
        {"a fact with a true head atom outside X is blocked", {"a v b"}, "a b", "", "a", true, {0}},
        {"a positive body atom in X blocks", {"a :- b", "b :- a"}, "a b", "", "a b", true, {0, 1}},
        {"a false positive body atom blocks", {"a :- c"}, "a", "c", "a", true, {0}},
        {"a true default-negated atom blocks", {"a :- not c"}, "a c", "", "a", true, {0}},
        {"an undefined default-negated atom does not block", {"a :- b, not c"}, "a b", "", "a", false, {}},
        {"an undefined positive atom does not block", {"a :- c"}, "a", "", "a", false, {}},
        {"a must-be-true head atom outside X blocks", {"a v b :- c"}, "a b! c", "", "a", true, {0}},
        {"a true body does not help a rule with a true head outside X", {"a v b :- c"}, "a b c", "", "a", true, {0}},
        {"rules not touching X are neither tested nor collected", {"c :- not a", "a :- a"}, "a", "c", "a", true, {1}},
        {"rules without head are skipped", {":- a", "a :- a"}, "a", "", "a", true, {1}},
    };
    int n = 0;
    for (CASE const& c : cases) {
        SCOPED_TRACE(c.what);
        GROUND_PROGRAM_FIXTURE p("ufs" + std::to_string(n++));
        for (char const* r : c.rules) p.add(r);
        GATOMSET X = p.set(c.X);
        GINTERPRET I = p.partial(c.trueAtoms, c.falseAtoms);
        std::vector<GROUND_RULE const*> collected;
        EXPECT_EQ(IsUnfoundedSet(X, I, p.rules, &collected), c.unfounded);
        EXPECT_EQ(positions(p, collected), c.collected);
        EXPECT_EQ(IsUnfoundedSet(X, I, p.rules, nullptr), c.unfounded);
    }
}

TEST(UnfoundedSet, CollectedRulesAnswerLikeAllRules) {
    // Once the first form answered true, the collected rules are every rule
    // touching X, so the second form over them answers as the first form
    // would under any interpretation.
    GROUND_PROGRAM_FIXTURE p("ufs_collect");
    p.add("a v b :- c, not d");
    p.add("b :- a");
    p.add("c :- not e");
    p.add("d v e");
    p.add("a :- b, e");
    GATOMSET X = p.set("a b");
    // With c true and d false the first rule supports a.
    GINTERPRET kept = p.total("a b c");
    std::vector<GROUND_RULE const*> collected;
    ASSERT_FALSE(IsUnfoundedSet(X, kept, p.rules, &collected));

    // With c false it does not, and the rules touching X are 0, 1 and 4.
    GINTERPRET blocking = p.total("a b d");
    collected.clear();
    ASSERT_TRUE(IsUnfoundedSet(X, blocking, p.rules, &collected));
    EXPECT_EQ(positions(p, collected), (std::vector<std::size_t>{0, 1, 4}));

    std::mt19937 random(7);
    std::vector<GATOM> atoms = p.atoms();
    TruthValue values[] = {TV_UNDEFINED, TV_FALSE, TV_MUST_BE_TRUE, TV_TRUE_FROM_MBT, TV_TRUE_FROM_UNDEFINED};
    for (int round = 0; round < 500; ++round) {
        GINTERPRET I;
        for (GATOM a : atoms) I.values[a.index] = values[random() % 5];
        EXPECT_EQ(IsUnfoundedSet(X, I, collected), IsUnfoundedSet(X, I, p.rules, nullptr)) << round;
    }
}
