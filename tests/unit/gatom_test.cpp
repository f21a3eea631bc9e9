/*
 * Tests the global table that interns ground atoms and the structures built on its numbers.
 * Interning gives each distinct atom the next number, starting from count(); an equal atom gets
 * its old number back, and a frozen table ends the process on a new one. Because the table is
 * shared by every test, the tests start from count() and use their own predicate names. GATOMSET
 * is checked for signed-byte ordering and for keeping its own length, and GINTERPRET for undoing
 * every change made since openLevel.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/gatom.h"
#include "core/ground_interpretation.h"

namespace {

// Builds an atom with predicate `name` and the given arguments, of unknown predicate type.
ATOM atomOf(char const* name, std::vector<TERM> const& args) {
    return ATOM(name, &args, PREDICATE_NAMES::TYPE_UNKNOWN);
}

}  // namespace

TEST(GroundAtom, NumbersInOrderOfFirstInterning) {
    unsigned base = GATOM::count();
    ATOM pa = atomOf("gatom_p", {TERM::constant("a")});
    ATOM q("gatom_q", nullptr, PREDICATE_NAMES::TYPE_UNKNOWN);
    EXPECT_EQ(GATOM(pa).index, base);
    EXPECT_EQ(GATOM(q).index, base + 1);
    // An equal atom built anew maps to the number already given, so count() rises by two only.
    EXPECT_EQ(GATOM(atomOf("gatom_p", {TERM::constant("a")})).index, base);
    EXPECT_EQ(GATOM::count(), base + 2);
    EXPECT_EQ(GATOM::h2iTable.size(), GATOM::i2hTable.size());

    std::ostringstream out;
    // GATOM can also be built from a number; it then prints the atom interned under that number.
    out << GATOM(base) << ' ' << GATOM(base + 1);
    EXPECT_EQ(out.str(), "gatom_p(a) gatom_q");
}

// With a hash that moved with the number of constants, an integer atom
// interned before new constants would be found no more.
TEST(GroundAtom, IntegerAtomStaysFoundAfterNewConstants) {
    ATOM atom = atomOf("gatom_int", {TERM::integer(3), TERM::integer(-8)});
    unsigned number = GATOM(atom).index;
    // Two hundred new constants and two hundred new atoms of the same predicate grow the tables
    // around the atom first interned.
    for (int i = 0; i < 200; ++i) TERM::constant("gatom_filler_" + std::to_string(i));
    for (int i = 0; i < 200; ++i) GATOM(atomOf("gatom_int", {TERM::integer(1000 + i), TERM::integer(0)}));
    unsigned count = GATOM::count();
    EXPECT_EQ(GATOM(atom).index, number);
    // The lookup found the existing entry, so it added none.
    EXPECT_EQ(GATOM::count(), count);
}

TEST(GroundAtomDeathTest, FrozenTableRefusesNewAtomsOnly) {
    ATOM known = atomOf("gatom_frozen", {TERM::constant("a")});
    unsigned number = GATOM(known).index;
    // The block runs in a child process, so setting frozen there leaves the parent's table open. A
    // known atom must keep its number (exit code 3 otherwise), while a new atom must end the child
    // with code 99 and "freeze violation" on stderr.
    EXPECT_EXIT(
        {
            GATOM::frozen = true;
            if (GATOM(known).index != number) std::exit(3);
            GATOM(atomOf("gatom_frozen", {TERM::constant("b")}));
        },
        testing::ExitedWithCode(99), "freeze violation");
}

TEST(GroundAtom, OrderedContainersRunFromTheHighestNumberDown) {
    std::set<GATOM> set{GATOM(3), GATOM(7), GATOM(5)};
    std::vector<unsigned> order;
    for (GATOM g : set) order.push_back(g.index);
    // Iterating the set yields 7, 5, 3, so the ordering puts higher numbers first.
    EXPECT_EQ(order, (std::vector<unsigned>{7, 5, 3}));
}

TEST(GroundAtomSet, SignedByteOrderAndOwnLength) {
    unsigned saved = GATOMSET::SIZE;
    // SIZE sets the length of sets made afterwards; it is saved and restored because it is global.
    GATOMSET::SIZE = 3;
    GATOMSET a;
    GATOMSET b;
    a[1] = 0x80;  // -128 as a signed byte
    b[1] = 0x01;
    EXPECT_TRUE(a < b);
    EXPECT_FALSE(b < a);
    // Two equal sets are neither less than the other.
    EXPECT_FALSE(GATOMSET() < GATOMSET());

    // A set made before the size changed keeps its own length in copies.
    GATOMSET::SIZE = 1000;
    GATOMSET copy(a);
    EXPECT_EQ(copy.size(), 3u);
    EXPECT_TRUE(copy == a);
    GATOMSET::SIZE = saved;
}

TEST(GroundInterpretation, UndoLevelRestoresValuesCountAndCost) {
    unsigned saved = GINTERPRET::SIZE;
    // The atoms 0, 1 and 2 used below lie within SIZE 4.
    GINTERPRET::SIZE = 4;
    GINTERPRET I(2);
    // With trailing on, setValue records each change so that undoLevel can reverse it.
    I.trailing = true;
    I.setValue(GATOM(0), TV_MUST_BE_TRUE);
    I.openLevel();
    I.setValue(GATOM(0), TV_TRUE_FROM_MBT);
    I.setValue(GATOM(1), TV_MUST_BE_TRUE);
    I.setValue(GATOM(2), TV_FALSE);
    // The entry records cost[1]'s old value 0, which undoLevel puts back.
    I.costTrail.emplace_back(2, static_cast<unsigned>(I.cost[1]));
    I.cost[1] = 5000;
    // Atom 0 left must-be-true and atom 1 entered it, so the count stays 1.
    EXPECT_EQ(I.mustBeTrueCount, 1);
    EXPECT_TRUE(I.isTrue(GATOM(0)));
    EXPECT_TRUE(I.isTrueOrMustBeTrue(GATOM(1)));
    EXPECT_FALSE(I.isTrue(GATOM(1)));

    I.undoLevel();
    EXPECT_EQ(I.getValue(GATOM(0)), TV_MUST_BE_TRUE);
    EXPECT_TRUE(I.isUndefined(GATOM(1)));
    EXPECT_TRUE(I.isUndefined(GATOM(2)));
    EXPECT_EQ(I.mustBeTrueCount, 1);
    EXPECT_EQ(I.cost[1], 0);
    EXPECT_EQ(I.trail.size(), 1u);  // the change made before the level stays
    EXPECT_TRUE(I.costTrail.empty());
    GINTERPRET::SIZE = saved;
}
