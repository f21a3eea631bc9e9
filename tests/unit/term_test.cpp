/*
 * Checks the process-wide string interning table behind TERM and how terms compare, print, size up
 * and hash, plus the hash and byte order of NAMES_ITEM. Terms order by kind first (variable,
 * constant, integer, null), then constants by interning order, integers by value, and null
 * constants count as equal. All tests share TERM::Strings, so each interns names used nowhere else
 * and measures growth against `next` as read before.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "core/term.h"

namespace {

// Renders a term through printTo, so printing is checked as text.
std::string printed(TERM const& t) {
    std::ostringstream out;
    t.printTo(out);
    return out.str();
}

}  // namespace

TEST(InternTable, SameKeyTwiceGivesOneIndexAndGrowsOnce) {
    // Read first because earlier tests have already interned keys into the same table.
    unsigned before = TERM::Strings.next;
    unsigned first = TERM::Strings.intern(std::string_view("term_twice"));
    unsigned second = TERM::Strings.intern(std::string_view("term_twice"));
    EXPECT_EQ(first, second);
    EXPECT_EQ(TERM::Strings.next, before + 1);
    EXPECT_EQ(TERM::Strings.size(), TERM::Strings.next);
    EXPECT_STREQ(TERM::Strings.keyOf(first).c_str(), "term_twice");
    // An absent key gives index 0 paired with false.
    EXPECT_EQ(TERM::Strings.find(std::string_view("term_never_interned")), std::make_pair(0u, false));
}

TEST(Term, ConstantsOrderByFirstInterningNotAlphabetically) {
    // Both names are new here, so b gets the smaller index and therefore sorts first.
    TERM b = TERM::constant("term_order_b");
    TERM a = TERM::constant("term_order_a");
    EXPECT_LT(b, a);
    EXPECT_GT(TERM::compare(a, b), 0);
}

TEST(Term, IntegersOrderByValueWhateverTheirIndex) {
    TERM seven = TERM::integer(70007);
    TERM minusThree = TERM::integer(-70003);  // interned later, larger index
    // Guards the premise: if the later integer had the smaller index, the next check would not
    // tell value order from index order.
    ASSERT_GT(minusThree.index, seven.index);
    EXPECT_LT(minusThree, seven);
    EXPECT_EQ(TERM::integer(70007), seven);  // interned once
    EXPECT_EQ(seven.intValue(), 70007);
}

TEST(Term, KindDecidesFirst) {
    TERM variable = TERM::variable(99);
    TERM constant = TERM::constant("term_kind");
    TERM integer = TERM::integer(-5);
    TERM null = TERM::nullConst();
    EXPECT_LT(variable, constant);
    EXPECT_LT(constant, integer);
    EXPECT_LT(integer, null);
    // Null constants are equal whatever their index.
    EXPECT_EQ(TERM(TERM::NULLCONST, 7), null);
    EXPECT_EQ(TERM::compare(TERM(TERM::NULLCONST, 7), null), 0);
    // Same index, other kind: not equal.
    EXPECT_NE(TERM(TERM::VARIABLE, constant.index), constant);
}

TEST(Term, Printing) {
    EXPECT_EQ(printed(TERM::nullConst()), "NullConst");
    EXPECT_EQ(printed(TERM::variable(12)), "_12");
    EXPECT_EQ(printed(TERM::constant("\"quoted text\"")), "\"quoted text\"");
    EXPECT_EQ(printed(TERM::integer(-42)), "-42");
}

TEST(Term, IsTwoWords) { EXPECT_EQ(sizeof(TERM), 8u); }

// A hash table of terms may outlive later interning, so the hash of an
// integer must not move when constants are added.
TEST(TermHasher, IntegerHashIsStableWhenConstantsAreAdded) {
    TERM three = TERM::integer(3);
    std::size_t before = TERM_hasher()(three);
    for (int i = 0; i < 5; ++i) TERM::constant("term_hash_filler_" + std::to_string(i));
    EXPECT_EQ(TERM_hasher()(three), before);

    TERM constant = TERM::constant("term_hash_constant");
    // A constant hashes to its own index, while variables and null constants all hash to 0.
    EXPECT_EQ(TERM_hasher()(constant), static_cast<std::size_t>(constant.index));
    EXPECT_EQ(TERM_hasher()(TERM::variable(4)), 0u);
    EXPECT_EQ(TERM_hasher()(TERM::nullConst()), 0u);
    EXPECT_NE(TERM_hasher()(TERM::integer(4)), TERM_hasher()(three));
}

TEST(NamesItem, HasherAndByteOrder) {
    // h = 5h + c: "ab" = 5 * 97 + 98; a high byte counts as negative.
    EXPECT_EQ(NAMES_ITEM_hasher()(NAMES_ITEM("ab")), 5u * 97u + 98u);
    // The byte reads as -1, so h = 5 * 0 - 1; the all-ones result is 32 bits wide, so the hash
    // wraps at 32 bits and is not widened to the full size_t.
    EXPECT_EQ(NAMES_ITEM_hasher()(NAMES_ITEM("\xff")), static_cast<std::size_t>(0xFFFFFFFFu));
    // 'B' is 66 and 'a' is 97, so upper case sorts before lower case.
    EXPECT_LT(NAMES_ITEM("B"), NAMES_ITEM("a"));
    EXPECT_LT(NAMES_ITEM("a"), NAMES_ITEM("\xe4"));  // bytes compare unsigned, as strcmp does
}
