/*
 * Tests the literal containers and printers. A conjunction keeps positive literals ahead of
 * negative ones and records where the negatives start. A rule copies its head but starts its
 * ground flags afresh. A program lists exit rules before recursive ones. print_list writes
 * separators only between items. The helpers below build literals over atoms of unknown type, and
 * results are checked through their printed text.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/options.h"
#include "core/rule.h"

namespace {

// The second argument is true for a negated literal, as the expected "not cj_a" texts show.
TLITERAL<ATOM> literal(char const* name, bool negative) {
    return TLITERAL<ATOM>(ATOM(name, nullptr, PREDICATE_NAMES::TYPE_UNKNOWN), negative);
}

TLITERAL<GATOM> groundLiteral(char const* name, bool negative) {
    return TLITERAL<GATOM>(GATOM(ATOM(name, nullptr, PREDICATE_NAMES::TYPE_UNKNOWN)), negative);
}

// Renders anything with an output operator, so a whole body and a single literal compare alike as
// strings.
template <class BODY>
std::string printed(BODY const& body) {
    std::ostringstream out;
    out << body;
    return out.str();
}

}  // namespace

TEST(Conjunction, PositiveLiteralsFirst) {
    TCONJUNCTION<TLITERAL<ATOM>> body;
    body.add(literal("cj_a", true));
    body.add(literal("cj_b", false));
    body.add(literal("cj_c", true));
    body.add(literal("cj_d", false));
    // Added in the order a, b, c, d with a and c negated, the positives b and d come first in
    // their own order, so the negatives start at index 2.
    EXPECT_EQ(printed(body), "cj_b, cj_d, not cj_a, not cj_c");
    EXPECT_EQ(body.firstNegative(), 2u);
    EXPECT_EQ(printed(*body.neg_begin()), "not cj_a");

    body.erase(body.begin());  // a positive literal: the boundary moves with it
    EXPECT_EQ(body.firstNegative(), 1u);
    EXPECT_EQ(printed(body), "cj_d, not cj_a, not cj_c");
}

TEST(Conjunction, CopiesKeepTheBoundary) {
    TCONJUNCTION<TLITERAL<ATOM>> negatives;
    negatives.add(literal("cj_n1", true));
    negatives.add(literal("cj_n2", true));
    // With no positives the boundary is 0 and neg_begin is begin; with no negatives below,
    // neg_begin is end.
    TCONJUNCTION<TLITERAL<ATOM>> copy(negatives);
    EXPECT_EQ(copy.firstNegative(), 0u);
    EXPECT_TRUE(copy.neg_begin() == copy.begin());

    TCONJUNCTION<TLITERAL<ATOM>> positives;
    positives.add(literal("cj_p1", false));
    TCONJUNCTION<TLITERAL<ATOM>> copy2(positives);
    EXPECT_TRUE(copy2.neg_begin() == copy2.end());
    EXPECT_FALSE(copy2.hasNegative());
}

TEST(Conjunction, AddUniqueLooksAmongLiteralsOfTheSameSign) {
    TCONJUNCTION<TLITERAL<GATOM>> body;
    // Duplicates are sought only among literals of the same sign, so only the first two of the
    // four calls add a literal, and the positive one still prints first.
    body.addUnique(groundLiteral("cj_g", true));
    body.addUnique(groundLiteral("cj_g", false));  // other sign: added
    body.addUnique(groundLiteral("cj_g", true));
    body.addUnique(groundLiteral("cj_g", false));
    EXPECT_EQ(body.size(), 2u);
    EXPECT_EQ(printed(body), "cj_g, not cj_g");
}

TEST(Rule, CopiesAndGroundCounters) {
    TRULE<ATOM, TLITERAL<ATOM>> fact(nullptr, nullptr);
    fact.head = std::make_unique<TDISJUNCTION<ATOM>>();
    fact.head->push_back(ATOM("cj_fact", nullptr, PREDICATE_NAMES::TYPE_UNKNOWN));
    // The copy holds a head object of its own rather than sharing the original's.
    TRULE<ATOM, TLITERAL<ATOM>> copy(fact);
    EXPECT_FALSE(copy.hasBody());
    ASSERT_TRUE(copy.hasHead());
    EXPECT_NE(copy.head.get(), fact.head.get());

    TRULE<ATOM, TLITERAL<ATOM>> empty;
    empty.init(nullptr, nullptr);
    EXPECT_FALSE(empty.hasHead());
    EXPECT_FALSE(empty.hasBody());

    TRULE<GATOM, TLITERAL<GATOM>> ground;
    EXPECT_FALSE(ground.gusMark);
    EXPECT_TRUE(ground.isHCF);
    ground.gusMark = true;
    ground.isHCF = false;
    // A copy starts with gusMark false and isHCF true whatever its source holds, while the move
    // below carries the changed values.
    TRULE<GATOM, TLITERAL<GATOM>> groundCopy(ground);
    EXPECT_FALSE(groundCopy.gusMark);
    EXPECT_TRUE(groundCopy.isHCF);

    // Moving a rule (a vector growing) keeps everything.
    std::vector<TRULE<GATOM, TLITERAL<GATOM>>> rules;
    rules.push_back(std::move(ground));
    // Growing the vector may move rules[0] once more, and that move must keep the flags as well.
    rules.emplace_back();
    EXPECT_FALSE(rules[0].isHCF);
    EXPECT_TRUE(rules[0].gusMark);
}

TEST(Program, ExitRulesBeforeRecursiveRules) {
    std::vector<TRULE<ATOM, TLITERAL<ATOM>>> rules(3);
    TPROGRAM<TRULE<ATOM, TLITERAL<ATOM>>> program;
    // Exit rules are listed first even when added later; firstRecursive counts them, here 2.
    program.addRecursive(&rules[0]);
    program.addExit(&rules[1]);
    program.addExit(&rules[2]);
    std::vector<TRULE<ATOM, TLITERAL<ATOM>> const*> order(program.begin(), program.end());
    EXPECT_EQ(order, (std::vector<TRULE<ATOM, TLITERAL<ATOM>> const*>{&rules[1], &rules[2], &rules[0]}));
    EXPECT_EQ(program.firstRecursive(), 2u);
    auto copy = program;
    EXPECT_EQ(*copy.recursive_begin(), &rules[0]);
}

TEST(PrintList, GroundWeakConstraints) {
    TCONJUNCTION<TLITERAL<GATOM>> body;
    body.add(groundLiteral("cj_wa", false));
    body.add(groundLiteral("cj_wb", true));
    std::vector<TWEAKCONSTRAINT<TLITERAL<GATOM>>> weak;
    weak.emplace_back(body, TERM::integer(2500), TERM::integer(1));
    // A variable prints as "_3", and a constant in the last position leaves the part after the
    // colon empty.
    weak.emplace_back(body, TERM::variable(3), TERM::constant("cj_not_a_level"));

    std::ostringstream out;
    print_list(out, weak, "\n");
    EXPECT_EQ(out.str(), ":~ cj_wa, not cj_wb. [2:1]\n:~ cj_wa, not cj_wb. [_3:]");

    std::ostringstream none;
    // Neither an empty vector nor an empty iterator range writes anything, not even a separator.
    print_list(none, std::vector<TWEAKCONSTRAINT<TLITERAL<GATOM>>>(), "\n");
    print_list(none, body.begin(), body.begin(), ", ");
    EXPECT_EQ(none.str(), "");
}

TEST(PrintList, SatlikePrintsNumbers) {
    TCONJUNCTION<TLITERAL<GATOM>> body;
    TLITERAL<GATOM> a = groundLiteral("cj_sa", false);
    TLITERAL<GATOM> b = groundLiteral("cj_sb", true);
    body.add(a);
    body.add(b);
    // The option is global, so it is reset right after printing to keep later tests in plain mode.
    OptionPrintSATlike = true;
    std::ostringstream out;
    print_list(out, body.begin(), body.end(), " ");
    OptionPrintSATlike = false;
    // In this mode each literal prints as its atom's index, a negative one after "not ".
    EXPECT_EQ(out.str(), std::to_string(a.atom.index) + " not " + std::to_string(b.atom.index));
}
