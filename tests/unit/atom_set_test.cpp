/*
 * Tests for the predicate-indexed atom set: lookups by predicate, growth through expand, and
 * censored printing. Censored printing skips predicates whose names begin with "__", obeys the
 * global PredFilter and PredPFilter sets, and drops the first argument when ObjectsExist is set.
 * Every printing check goes through the censored helper, which returns the text together with the
 * separator flag. Tests that set a global filter or flag reset it before they finish, so later
 * tests start from the defaults.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/atom_set.h"
#include "core/options.h"
#include "core/program.h"

namespace {

ATOM atomOf(char const* name, std::vector<TERM> const& args) {
    return ATOM(name, &args, PREDICATE_NAMES::TYPE_UNKNOWN);
}

struct Censored {
    std::string text;
    bool separatorDue;
};

// The flag passed in says a ", " is due before the first printed atom; the flag returned says one
// is due after the last. An empty set hands back its input unchanged.
Censored censored(VATOMSET const& set, bool separatorDue) {
    std::ostringstream out;
    bool due = set.printCensored(out, separatorDue);
    return {out.str(), due};
}

}  // namespace

// The predicate is registered but its slot lies past the set's end, so find answers an empty range
// that still names the predicate, and the set stays at size zero.
TEST(AtomSet, FindBeyondTheVectorIsEmptyAndDoesNotGrow) {
    VATOMSET set;
    ATOM atom = atomOf("as_find", {TERM::constant("a")});
    ATOMSET::FIND_RESULT range;
    set.find(atom, range);
    EXPECT_TRUE(range.atEnd());
    EXPECT_STREQ(range.name->c_str(), "as_find");
    EXPECT_EQ(set.size(), 0u);
    EXPECT_FALSE(set.contains(atom));
}

TEST(AtomSet, FindRangesOverOnePredicate) {
    VATOMSET set;
    set.add(atomOf("as_range", {TERM::integer(2)}));
    // Added as 2 then 1 with a repeat, yet the range yields 1, 2: the set keeps each predicate's
    // atoms sorted and ignores the duplicate.
    set.add(atomOf("as_range", {TERM::integer(1)}));
    set.add(atomOf("as_range", {TERM::integer(1)}));  // already there
    ATOMSET::FIND_RESULT range;
    // A variable argument matches every atom of the predicate.
    set.find(atomOf("as_range", {TERM::variable(0)}), range);
    std::vector<int> values;
    for (; !range.atEnd(); range.advance()) values.push_back(range->getParam(0).intValue());
    EXPECT_EQ(values, (std::vector<int>{1, 2}));
    EXPECT_TRUE(set.contains(atomOf("as_range", {TERM::integer(2)})));
    EXPECT_FALSE(set.contains(atomOf("as_range", {TERM::integer(3)})));
}

TEST(AtomSet, ExpandGrowsToThePredicateTableOnly) {
    VATOMSET set;
    // Each call grows the set to the size of the global predicate table; the second call finds
    // nothing to add.
    set.expand();
    EXPECT_EQ(set.size(), ATOM::Predicates.size());
    set.expand();
    EXPECT_EQ(set.size(), ATOM::Predicates.size());
}

TEST(AtomSet, PrintCensoredSkipsHiddenPredicates) {
    ATOM hidden = atomOf("__as_hidden", {TERM::constant("h")});
    ATOM a("as_a", nullptr, PREDICATE_NAMES::TYPE_UNKNOWN);
    ATOM b("as_b", nullptr, PREDICATE_NAMES::TYPE_UNKNOWN);
    VATOMSET set;
    set.add(hidden);
    set.add(b);
    // Added b before a, yet printed a first: output follows the set's order, not insertion order.
    set.add(a);
    Censored result = censored(set, false);
    EXPECT_EQ(result.text, "as_a, as_b");
    EXPECT_TRUE(result.separatorDue);

    Censored empty = censored(VATOMSET(), true);
    EXPECT_EQ(empty.text, "");
    EXPECT_TRUE(empty.separatorDue);
    EXPECT_FALSE(censored(VATOMSET(), false).separatorDue);

    Censored continued = censored(set, true);
    EXPECT_EQ(continued.text, ", as_a, as_b");
}

TEST(AtomSet, PrintCensoredFilters) {
    VATOMSET set;
    set.add(atomOf("as_fp", {TERM::constant("x")}));
    set.add(atomOf("-as_fp", {TERM::constant("y")}));
    set.add(atomOf("as_fq", {TERM::constant("z")}));

    // PredFilter keeps both polarities of the named predicate, while PredPFilter keeps only the
    // positive one.
    PredFilter.insert("as_fp");
    EXPECT_EQ(censored(set, false).text, "as_fp(x), -as_fp(y)");
    PredFilter.clear();

    PredPFilter.insert("as_fp");
    EXPECT_EQ(censored(set, false).text, "as_fp(x)");
    PredPFilter.clear();

    EXPECT_EQ(censored(set, false).text, "as_fp(x), -as_fp(y), as_fq(z)");
}

TEST(AtomSet, PrintCensoredLeavesOutTheObjectArgument) {
    VATOMSET set;
    set.add(atomOf("as_obj", {TERM::constant("o1"), TERM::constant("a")}));
    set.add(atomOf("-as_obj", {TERM::constant("o1"), TERM::constant("b")}));
    // Both as_obj and -as_obj are present, so the first argument is left out. The flag is cleared
    // before the checks so that a failing check cannot leave it set.
    ObjectsExist = true;
    Censored result = censored(set, false);
    ObjectsExist = false;
    EXPECT_EQ(result.text, "as_obj(a), -as_obj(b)");
}
