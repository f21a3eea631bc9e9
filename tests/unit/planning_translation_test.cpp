// The requirements a statement takes over from the declarations of its
// atoms, and the printing of records.
#include <gtest/gtest.h>

#include "planning_fixture.h"

namespace {

using planning_test::PlanningTest;
using Texts = std::vector<std::string>;

// save() appends the requirements of each atom's declaration, with the atom's arguments put in
// place of the declared variables. A requirement variable outside the declaration is renamed
// R$<var>$<pred>$<args>. Requirements of negated atoms and after-part atoms join the if part, and
// loc(X), which both at(X) and go(X) bring, appears once.
TEST_F(PlanningTest, SaveAddsRequirementsWithOwnVariables) {
    ASSERT_EQ(ReadPlan("fluents: at(X) requires loc(X), near(X,Y,c).\nactions: go(X) requires loc(X).\n"
                       "always: caused at(home) if not at(Z). caused at(X) after go(X), not go(W).\n"),
              "");
    for (KRULE& rule : krules) rule.save();
    EXPECT_EQ(Statements(),
              (Texts{"caused at(home) if not at(Z),loc(home),near(home,R$Y$at$home,c),loc(Z),near(Z,R$Y$at$Z,c).",
                     "caused at(X) if loc(X),near(X,R$Y$at$X,c),loc(W) after go(X),not go(W)."}));
}

// The name of a requirement variable spells the atom unambiguously: the
// argument boundaries survive, and underscores or quoted strings cannot
// imitate them.
TEST_F(PlanningTest, RequirementVariablesOfDistinctAtomsDiffer) {
    // Arguments are joined by "$", and characters that could be mistaken for a boundary are
    // written as "_" with their hex code. Thus "_" becomes _5F, a quote _22 and a space _20, which
    // keeps ab,c apart from a,bc and from a_b,c.
    ASSERT_EQ(ReadPlan("fluents: link(A,B) requires w(A,B,W).\n"
                       "always: caused link(ab,c). caused link(a,bc). caused link(a_b,c). caused link(\"a b\",c).\n"),
              "");
    for (KRULE& rule : krules) rule.save();
    EXPECT_EQ(Statements(), (Texts{"caused link(ab,c) if w(ab,c,R$W$link$ab$c).",
                                   "caused link(a,bc) if w(a,bc,R$W$link$a$bc).",
                                   "caused link(a_b,c) if w(a_b,c,R$W$link$a_5Fb$c).",
                                   "caused link(\"a b\",c) if w(\"a b\",c,R$W$link$_22a_20b_22$c)."}));
}

// The copy has its own after part, so clearing the original leaves the copy with both literals. A
// rule without a head prints as "caused false", and an atom without a parameter list prints like
// one with an empty list.
TEST_F(PlanningTest, PrintingOfRecords) {
    KRULE rule;
    rule.afterPart = KLITERALS{KLITERAL{false, KATOM{false, "a", std::nullopt}},
                               KLITERAL{false, KATOM{false, "b", KPARAMLIST{}}}};
    KRULE copy = rule;
    rule.afterPart->clear();
    std::ostringstream out;
    out << copy;
    EXPECT_EQ(out.str(), "caused false after a,b.");
    KRULE withEmptyIf;
    withEmptyIf.ifPart.emplace();
    withEmptyIf.head = KATOM{true, "f", KPARAMLIST{"X"}};
    out.str("");
    out << withEmptyIf;
    // An if part that exists but holds nothing still prints its keyword.
    EXPECT_EQ(out.str(), "caused -f(X) if .");
    // A null parameter is skipped, not stored.
    EXPECT_EQ(KPARAMS("a", nullptr, "c").list, (KPARAMLIST{"a", "c"}));
}

}  // namespace
