// kaldro-c's first-argument tables: the runs they hold, and when they are
// dropped. The joins that read them are tested end to end
// (e2e/first_argument_runs.cases).
#include "grounder/first_argument_tables/first_argument_dictionary.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/program.h"

namespace {

ATOM Atom(char const* name, std::vector<TERM> const& args, PREDICATE_NAMES::TYPE type) {
    return ATOM(name, &args, type);
}

// Prints each atom of the run from its cursor to its end with a trailing space, so expected texts
// end in a space and an empty run gives "".
std::string Text(ATOMSET::FIND_RESULT run) {
    std::ostringstream out;
    for (; !run.atEnd(); run.advance()) out << *run << ' ';
    return out.str();
}

// An empty range over `set`, as a cursor holds it before a look-up.
ATOMSET::FIND_RESULT rangeOfNothing(ATOMSET const& set, unsigned predicate) {
    ATOMSET::FIND_RESULT range;
    range.name = &ATOM::Predicates.getItem(predicate);
    range.predicate = predicate;
    // With current at end the range is already at its end; a failed look-up must leave it there,
    // as the last check of the cursor test shows.
    range.current = range.end = set.end();
    return range;
}

// Pattern arguments are variables, so a pattern binds no position.
TERM const X = TERM::variable(0);
TERM const Y = TERM::variable(1);

TEST(FirstArgumentDictionary, RunsHoldTheAtomsOfOneFirstArgumentAndCountsStayThoseOfThePlainDictionary) {
    // EDB is global: it is cleared so facts of other tests do not enter the counts or runs.
    EDB.clear();
    TERM a = TERM::constant("a"), b = TERM::constant("b");
    for (auto const& args : std::vector<std::vector<TERM>>{
             {a, TERM::integer(1)}, {b, TERM::integer(1)}, {TERM::integer(3), b}, {a, TERM::integer(2)}})
        EDB.add(Atom("fad_e", args, PREDICATE_NAMES::TYPE_EDB));
    ATOM const pattern = Atom("fad_e", {X, Y}, PREDICATE_NAMES::TYPE_EDB);
    unsigned p = pattern.getPredicate();

    FIRST_ARGUMENT_DICTIONARY tables;
    // No tables exist before computeSelectivity; that call, given the fact count 4, builds them.
    EXPECT_FALSE(tables.tablesBuilt(p));
    tables.computeSelectivity(pattern, false, 4, false, nullptr);
    ASSERT_TRUE(tables.tablesBuilt(p));
    FIRST_ARGUMENT_TABLE const& facts = tables.table(faFacts, p, std::as_const(EDB)[p]);
    // The first arguments a, b and 3 give three runs, and the two a atoms share one run.
    ASSERT_EQ(facts.size(), 3u);
    EXPECT_EQ(Text(facts.at(a)), "fad_e(a,1) fad_e(a,2) ");
    EXPECT_EQ(Text(facts.at(b)), "fad_e(b,1) ");
    EXPECT_EQ(Text(facts.at(TERM::integer(3))), "fad_e(3,b) ");

    DBDICTIONARY plain;
    plain.computeSelectivity(pattern, false, 4, false, nullptr);
    // Building the runs must not change the distinct-value counts of either argument from those
    // the plain DBDICTIONARY computes.
    for (unsigned i = 0; i < 2; ++i) EXPECT_EQ(tables.distinctValues(p, i), plain.distinctValues(p, i)) << i;
}

// The cursors see only the dictionary's common interface: a key with atoms
// gives its run, a key without leaves the range as it was (the cursor's
// empty range), and the plain dictionary offers no runs at all.
TEST(FirstArgumentDictionary, CursorLookUpGivesTheRunOrLeavesTheRange) {
    EDB.clear();
    TERM a = TERM::constant("a"), b = TERM::constant("b");
    EDB.add(Atom("fad_l", {a, TERM::integer(1)}, PREDICATE_NAMES::TYPE_EDB));
    EDB.add(Atom("fad_l", {a, TERM::integer(2)}, PREDICATE_NAMES::TYPE_EDB));
    EDB.add(Atom("fad_l", {b, TERM::integer(1)}, PREDICATE_NAMES::TYPE_EDB));
    ATOM const pattern = Atom("fad_l", {X, Y}, PREDICATE_NAMES::TYPE_EDB);
    unsigned p = pattern.getPredicate();
    ATOMSET const& facts = std::as_const(EDB)[p];

    std::unique_ptr<DBDICTIONARY> plain = std::make_unique<DBDICTIONARY>();
    // Held through the base type, so the run queries are reached only through DBDICTIONARY's
    // interface.
    std::unique_ptr<DBDICTIONARY> tables = std::make_unique<FIRST_ARGUMENT_DICTIONARY>();
    EXPECT_FALSE(tables->firstArgumentRunsBuilt(p));
    plain->computeSelectivity(pattern, false, 3, false, nullptr);
    tables->computeSelectivity(pattern, false, 3, false, nullptr);
    EXPECT_FALSE(plain->firstArgumentRunsBuilt(p));
    ASSERT_TRUE(tables->firstArgumentRunsBuilt(p));

    ATOMSET::FIND_RESULT run = rangeOfNothing(facts, p);
    tables->findFirstArgumentRun(faFacts, p, facts, a, run);
    EXPECT_EQ(Text(run), "fad_l(a,1) fad_l(a,2) ");
    ATOMSET::FIND_RESULT missing = rangeOfNothing(facts, p);
    // No fact has 7 as its first argument, so the range must keep its empty state.
    tables->findFirstArgumentRun(faFacts, p, facts, TERM::integer(7), missing);
    EXPECT_TRUE(missing.atEnd());
    EXPECT_TRUE(missing.current == facts.end());
}

TEST(FirstArgumentDictionary, TablesOverIAreDroppedWhenTheirPredicateMayHaveChanged) {
    I = INTERPRET();
    TERM a = TERM::constant("a"), b = TERM::constant("b");
    ATOM const growing = Atom("fad_r", {X, Y}, PREDICATE_NAMES::TYPE_IDB);
    ATOM const final = Atom("fad_s", {X, Y}, PREDICATE_NAMES::TYPE_IDB);
    unsigned r = growing.getPredicate(), s = final.getPredicate();
    I.positive.add(Atom("fad_r", {a, TERM::integer(1)}, PREDICATE_NAMES::TYPE_IDB));
    I.positive.add(Atom("fad_s", {b, TERM::integer(1)}, PREDICATE_NAMES::TYPE_IDB));
    INTERPRET increment;

    FIRST_ARGUMENT_DICTIONARY tables;
    tables.computeSelectivity(growing, true, 1, false, &increment);
    tables.computeSelectivity(final, false, 1, false, &increment);
    // Each predicate has one fact, hence one first argument and one run.
    EXPECT_EQ(tables.table(faTrue, r, std::as_const(I.positive)[r]).size(), 1u);
    EXPECT_EQ(tables.table(faTrue, s, std::as_const(I.positive)[s]).size(), 1u);

    // Ordering a body forgets the counts of a growing predicate, not its tables.
    tables.reset(r);
    EXPECT_FALSE(tables.isComputed(r));
    EXPECT_TRUE(tables.tablesBuilt(r));

    // The merge of an increment: the growing predicate's tables go, the
    // complete one's stay.
    I.positive.add(Atom("fad_r", {b, TERM::integer(2)}, PREDICATE_NAMES::TYPE_IDB));
    // Indexed by predicate number and value-initialised to false, so only s counts as complete.
    auto complete = std::make_unique<bool[]>(ATOM::Predicates.size());
    complete[s] = true;
    tables.resetNotComplete(complete.get());
    EXPECT_FALSE(tables.tablesBuilt(r));
    EXPECT_TRUE(tables.tablesBuilt(s));
    // Rebuilt after fad_r(b,2) was added, so the new table has runs for both a and b.
    tables.computeSelectivity(growing, true, 2, false, &increment);
    FIRST_ARGUMENT_TABLE const& again = tables.table(faTrue, r, std::as_const(I.positive)[r]);
    EXPECT_EQ(again.size(), 2u);
    EXPECT_EQ(Text(again.at(b)), "fad_r(b,2) ");

    // clear forgets the tables and the computed counts of every predicate, complete or not.
    tables.clear();
    EXPECT_FALSE(tables.tablesBuilt(r));
    EXPECT_FALSE(tables.tablesBuilt(s));
    EXPECT_FALSE(tables.isComputed(s));
    I = INTERPRET();
}

}  // namespace
