// Object blocks: registering objects, resolving parents, and marking the
// atoms of ancestors that a descendant overrides.
#include <gtest/gtest.h>

#include <string>

#include "frontends/objects/object_arguments.h"
#include "language_fixture.h"

namespace language_test {
namespace {

class ObjectIdsTest : public LanguageTest {
protected:
    // Dereferences the object's defeasible list, so the object must have one, as every block's
    // entry has in these tests.
    static std::vector<std::string> Defeasible(unsigned object) {
        std::vector<std::string> texts;
        for (ATOM const& atom : *ObjectIDs[object].defeasible) texts.push_back(Text(atom));
        return texts;
    }
};

// Entry 0 exists before any block and CurrentOID returns to it after the block, so "ob_top" goes
// to the top-level facts while the block's rule stays in the object and IDB stays empty.
TEST_F(ObjectIdsTest, BlocksHoldTheirOwnFactsAndRules) {
    EXPECT_EQ(Parse("ob_a { ob_p(1). ob_r(X) :- ob_q(X). }\nob_top.\n"), "");
    ASSERT_EQ(ObjectIDs.size(), 2u);
    OID const& object = ObjectIDs[1];
    EXPECT_STREQ(object.term.text(), "ob_a");
    EXPECT_EQ(object.parents, nullptr);
    EXPECT_EQ(Facts(*object.facts), std::vector<std::string>{"ob_p(1)"});
    EXPECT_EQ(Rules(*object.rules), std::vector<std::string>{"ob_r(_0) :- ob_q(_0)"});
    ASSERT_NE(object.defeasible, nullptr);
    EXPECT_TRUE(object.defeasible->empty());
    EXPECT_EQ(CurrentOID, 0u);
    EXPECT_EQ(Facts(), std::vector<std::string>{"ob_top"});
    EXPECT_TRUE(IDB.empty());
}

// Five entries: entry 0, both "ob_b" blocks, "ob_c" and "ob_later"; "ob_later" is named as a
// parent before its block, giving the one error, and only the first "ob_b" is kept as a parent.
TEST_F(ObjectIdsTest, ParentNames) {
    EXPECT_EQ(Parse("ob_b { }\nob_b { }\nob_c : ob_b, ob_later { }\nob_later { }\n"),
              "t.lp: line 3: Undefined object identifier.\n");
    EXPECT_EQ(parser_errors, 1);
    ASSERT_EQ(ObjectIDs.size(), 5u);
    ASSERT_NE(ObjectIDs[3].parents, nullptr);
    EXPECT_EQ(*ObjectIDs[3].parents, std::vector<unsigned>{1});  // the first object of that name
}

// ob_g reaches ob_e through ob_f; ob_s(1) and the head ob_t(_0) are marked in ob_e, but ob_s(2) is
// not, and ob_t3(X) is not marked by -ob_t3(a).
TEST_F(ObjectIdsTest, DescendantsMarkTheComplementaryAtomsOfTheirAncestors) {
    EXPECT_EQ(Parse("ob_e { ob_s(1). ob_s(2). ob_t(X) :- ob_u(X). ob_t3(X) :- ob_u(X). }\n"
                    "ob_f : ob_e { }\n"
                    "ob_g : ob_f { -ob_s(1). -ob_t(Y) :- ob_v(Y). -ob_t3(a) :- ob_v(a). }\n"),
              "");
    EXPECT_EQ(Defeasible(1), (std::vector<std::string>{"ob_s(1)", "ob_t(_0)"}));
    EXPECT_TRUE(Defeasible(2).empty());
    EXPECT_TRUE(Defeasible(3).empty());
}

// ob_k(1) of ob_i is already marked by ob_l, yet ob_m still marks ob_j's; ob_i's list keeps one
// entry, not two.
TEST_F(ObjectIdsTest, EveryParentIsWalkedEvenWhenAnEarlierOneIsMarked) {
    EXPECT_EQ(Parse("ob_i { ob_k(1). }\nob_j { ob_k(1). }\nob_l : ob_i { -ob_k(1). }\nob_m : ob_i, ob_j { -ob_k(1). }\n"),
              "");
    EXPECT_EQ(Defeasible(1), std::vector<std::string>{"ob_k(1)"});
    EXPECT_EQ(Defeasible(2), std::vector<std::string>{"ob_k(1)"});
}

// The error leaves the block, so the next fact is stored at top level and CurrentOID is 0 again.
TEST_F(ObjectIdsTest, ASyntaxErrorInsideABlockLeavesIt) {
    EXPECT_EQ(Parse("ob_n { ob_y(. }\nob_z.\n"), "t.lp: line 1: syntax error.\n");
    EXPECT_EQ(CurrentOID, 0u);
    EXPECT_EQ(Facts(), std::vector<std::string>{"ob_z"});
}

// The object is put before the written arguments and the predicate's stored arity grows by one,
// from 1 to 2 here.
TEST_F(ObjectIdsTest, AddingTheObjectArgument) {
    std::vector<TERM> const arguments{TERM::constant("x")};
    ATOM const written("ob_aa", &arguments, PREDICATE_NAMES::TYPE_UNKNOWN);
    unsigned const predicate = written.getPredicate();
    TERM const object = TERM::constant("o");

    ATOM first(written);
    addOIDParam(first, object);
    EXPECT_EQ(Text(first), "ob_aa(o,x)");
    EXPECT_EQ(ATOM::Predicates.arities[predicate], 2u);

    // A second copy of the unchanged atom still ends with arity 2, not 3.
    ATOM second(written);  // the stored arity already counts the object
    addOIDParam(second, object);
    EXPECT_EQ(Text(second), "ob_aa(o,x)");
    EXPECT_EQ(ATOM::Predicates.arities[predicate], 2u);

    ATOM propositional("ob_ab", nullptr, PREDICATE_NAMES::TYPE_UNKNOWN);
    addOIDParam(propositional, object);
    EXPECT_EQ(Text(propositional), "ob_ab(o)");
    EXPECT_EQ(ATOM::Predicates.arities[propositional.getPredicate()], 1u);
}

}  // namespace
}  // namespace language_test
