// The inheritance rewriting: object arguments, precedence facts, overriding
// of defeasible rules and atoms, projections of default-negated literals,
// and the constraints. Programs are parsed as the user would write them and
// the rewritten containers are compared as text.
//
// Generated names ("__prec", "__ovr0", ...) are shared by all tests of the
// binary, so every defeasible rule here has a head of one argument: "__ovrN"
// then always has arity 2.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/aggregate.h"
#include "frontends/objects/inheritance.h"
#include "language_fixture.h"

namespace language_test {
namespace {

class InheritanceRewritingTest : public LanguageTest {
protected:
    // Parses `text` without messages, then rewrites; answers what the
    // rewriting wrote on the standard error stream.
    static std::string ParseAndRewrite(std::string const& text, bool fullPrecedence = false) {
        EXPECT_EQ(Parse(text), "");
        EXPECT_EQ(parser_errors, 0);
        ::testing::internal::CaptureStderr();
        InheritanceRewriting(ObjectIDs, fullPrecedence);
        return ::testing::internal::GetCapturedStderr();
    }

    static std::vector<std::string> Sorted(std::vector<std::string> texts) {
        std::sort(texts.begin(), texts.end());
        return texts;
    }

    // The facts of EDB, in any order.
    static std::vector<std::string> FactSet() { return Sorted(Facts()); }
};

TEST_F(InheritanceRewritingTest, ARuleContradictedBelowIsBlockedByItsOverride) {
    EXPECT_EQ(ParseAndRewrite("ih_a { ih_p(X) :- ih_q(X). }\n"
                              "ih_b : ih_a { -ih_p(X) :- ih_r(X). }\n"
                              ":- ih_p(X), -ih_p(X), ih_q(X).\n"),
              "");
    EXPECT_EQ(FactSet(), std::vector<std::string>{"__prec(ih_b,ih_a)"});
    EXPECT_EQ(Rules(), (std::vector<std::string>{
                           "__ovrih_p(ih_a,_0) :- -ih_p(_1,_0), __prec(_1,ih_a)",
                           "__ovr0(ih_a,_0) :- __ovrih_p(ih_a,_0)",
                           "ih_p(ih_a,_0) :- ih_q(_0), not __ovr0(ih_a,_0)",
                           "-ih_p(ih_b,_0) :- ih_r(_0)",
                       }));
    // Each positive literal of a complementary predicate stands for any object.
    EXPECT_EQ(ConstraintBodies(), std::vector<std::string>{"ih_p(_1,_0), -ih_p(_2,_0), ih_q(_0)"});
    EXPECT_EQ(ATOM::Predicates.arities[ATOM::Predicates.find("ih_p").first], 2u);
    EXPECT_EQ(ATOM::Predicates.arities[ATOM::Predicates.find("-ih_p").first], 2u);
}

TEST_F(InheritanceRewritingTest, AContradictedFactIsOverriddenLikeARuleWithoutBody) {
    EXPECT_EQ(ParseAndRewrite("ih_c { ih_f(1). ih_f(2). }\nih_d : ih_c { -ih_f(1). }\n"), "");
    EXPECT_EQ(FactSet(), (std::vector<std::string>{"-ih_f(ih_d,1)", "__prec(ih_d,ih_c)"}));
    // The predicate becomes rule-defined: its other fact joins the rules.
    EXPECT_EQ(Rules(), (std::vector<std::string>{
                           "__ovrih_f(ih_c,_0) :- -ih_f(_1,_0), __prec(_1,ih_c)",
                           "__ovr0(ih_c,1) :- __ovrih_f(ih_c,1)",
                           "ih_f(ih_c,1) :- not __ovr0(ih_c,1)",
                           "ih_f(ih_c,2)",
                       }));
    EXPECT_EQ(ATOM::Predicates.types[ATOM::Predicates.find("ih_f").first], PREDICATE_NAMES::TYPE_IDB);
}

TEST_F(InheritanceRewritingTest, DefaultNegationOfAComplementaryPredicateMeansInNoObject) {
    EXPECT_EQ(ParseAndRewrite("ih_g(1). -ih_g(2).\n"
                              "ih_e { ih_h(X) :- ih_k(X), not ih_g(X), not -ih_g(X). ih_m(X) :- ih_k(X), not ih_g(X). }\n"),
              "");
    // The default object's facts carry it as their object.
    EXPECT_EQ(FactSet(), (std::vector<std::string>{"-ih_g(#defaultobject,2)", "ih_g(#defaultobject,1)"}));
    EXPECT_EQ(Rules(), (std::vector<std::string>{
                           "__projih_g(_0) :- ih_g(_1,_0)",
                           "__proj-ih_g(_0) :- -ih_g(_1,_0)",
                           "ih_h(_0) :- ih_k(_0), not __projih_g(_0), not __proj-ih_g(_0)",
                           "ih_m(_0) :- ih_k(_0), not __projih_g(_0)",
                       }));
}

TEST_F(InheritanceRewritingTest, DiamondPrecedenceAndRuleNumbersAcrossObjects) {
    EXPECT_EQ(ParseAndRewrite("ih_t { ih_u(X) :- ih_w(X). }\n"
                              "ih_l : ih_t { -ih_u(X) :- ih_w(X). }\n"
                              "ih_r : ih_t { -ih_u(X) :- ih_x(X). }\n"
                              "ih_z : ih_l, ih_r { ih_u(X) :- ih_y(X). }\n"),
              "");
    EXPECT_EQ(FactSet(), (std::vector<std::string>{"__prec(ih_l,ih_t)", "__prec(ih_r,ih_t)", "__prec(ih_z,ih_l)",
                                                   "__prec(ih_z,ih_r)", "__prec(ih_z,ih_t)"}));
    std::vector<std::string> const rules = Rules();
    auto has = [&](std::string const& rule) { return std::count(rules.begin(), rules.end(), rule) == 1; };
    EXPECT_TRUE(has("ih_u(ih_t,_0) :- ih_w(_0), not __ovr0(ih_t,_0)"));
    EXPECT_TRUE(has("-ih_u(ih_l,_0) :- ih_w(_0), not __ovr1(ih_l,_0)"));
    EXPECT_TRUE(has("-ih_u(ih_r,_0) :- ih_x(_0), not __ovr2(ih_r,_0)"));
    EXPECT_TRUE(has("ih_u(ih_z,_0) :- ih_y(_0)"));  // nothing below overrides it
    EXPECT_TRUE(has("__ovr-ih_u(ih_r,_0) :- ih_u(_1,_0), __prec(_1,ih_r)"));
    EXPECT_EQ(rules.size(), 10u);  // three for each of ih_t, ih_l, ih_r; one for ih_z
}

// Without complementary predicates nothing is overridden, so no rule reads
// the precedence; a run that prints its instantiation still shows it whole.
TEST_F(InheritanceRewritingTest, WithoutComplementaryPredicatesOnlyPrintedRunsGetPrecedence) {
    std::string const program = "ih_n { ih_o(1). ih_v(X) :- ih_o(X). }\nih_s : ih_n { ih_o(2). }\n";
    EXPECT_EQ(ParseAndRewrite(program), "");
    EXPECT_EQ(FactSet(), (std::vector<std::string>{"ih_o(1)", "ih_o(2)"}));
    EXPECT_EQ(Rules(), std::vector<std::string>{"ih_v(_0) :- ih_o(_0)"});

    SetUp();
    EXPECT_EQ(ParseAndRewrite(program, true), "");
    EXPECT_EQ(FactSet(), (std::vector<std::string>{"__prec(ih_s,ih_n)", "ih_o(1)", "ih_o(2)"}));
    EXPECT_EQ(Rules(), std::vector<std::string>{"ih_v(_0) :- ih_o(_0)"});
}

TEST_F(InheritanceRewritingTest, FactsOfAPredicateDefinedByRulesLaterJoinTheRules) {
    // ih_fp had facts only while ih_fa was read; the grounder looks up
    // rule-defined predicates among the rules, not in EDB.
    EXPECT_EQ(ParseAndRewrite("ih_fa { ih_fp(1). }\nih_fb { ih_fp(X) :- ih_fq(X). }\n"), "");
    EXPECT_TRUE(Facts().empty());
    EXPECT_EQ(Rules(), (std::vector<std::string>{"ih_fp(1)", "ih_fp(_0) :- ih_fq(_0)"}));
}

TEST_F(InheritanceRewritingTest, ObjectVariablesAvoidTheVariablesOfAggregates) {
    EXPECT_EQ(ParseAndRewrite("ih_ag { ih_a1(X) :- ih_a2(X), #count{Y : ih_a3(X,Y)} > 1. }\n-ih_a2(5).\n"), "");
    auto const rule = std::find_if(IDB.begin(), IDB.end(), [](auto const& r) {
        return std::string(r.head->front().getName()) == "ih_a1";
    });
    ASSERT_NE(rule, IDB.end());
    ATOM const& object = (*rule->body)[0].atom;
    ASSERT_STREQ(object.getName(), "ih_a2");
    // _0 is X and _1 the aggregated Y, which only the aggregate holds.
    EXPECT_EQ(Text(object), "ih_a2(_2,_0)");
}

TEST_F(InheritanceRewritingTest, WeakConstraintsGetObjectVariablesToo) {
    EXPECT_EQ(ParseAndRewrite("ih_wo { ih_w1(1). }\n-ih_w1(2).\n:~ ih_w1(X), not -ih_w1(X). [1:1]\n"), "");
    EXPECT_EQ(WeakConstraints(), std::vector<std::string>{"ih_w1(_1,_0), not __proj-ih_w1(_0) [1000:1]"});
}

// Only the ancestor whose atom is overridden needs precedence facts: one per
// descendant, not one per pair of the chain.
TEST_F(InheritanceRewritingTest, LongChainsGetPrecedenceFactsOnlyBelowOverriddenObjects) {
    constexpr int depth = 300;
    std::string text = "ih_c0 { ih_cp(1) :- ih_cq. }\n";
    for (int i = 1; i < depth; ++i)
        text += "ih_c" + std::to_string(i) + " : ih_c" + std::to_string(i - 1) + " { }\n";
    text += "ih_cb : ih_c" + std::to_string(depth - 1) + " { -ih_cp(1). }\n";
    EXPECT_EQ(ParseAndRewrite(text), "");
    EXPECT_EQ(Facts().size(), static_cast<std::size_t>(depth + 1));  // and -ih_cp(ih_cb,1)
    EXPECT_EQ(FactSet().back(), "__prec(ih_cb,ih_c0)");
    EXPECT_EQ(RuleText(IDB.at(2)), "ih_cp(ih_c0,1) :- ih_cq, not __ovr0(ih_c0,1)");
}

}  // namespace
}  // namespace language_test
