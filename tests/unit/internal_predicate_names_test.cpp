/*
 * Fills a predicate table with the ten built-ins, two "predN" user names, two #-names and three
 * other names, then renames. Each of the three other names is given the next free "predN" name in
 * index order, from one counter. The built-ins, user names and #-names keep their names. The old
 * and new names both find the renamed entry, with its arity and hidden flag kept.
 */
#include <gtest/gtest.h>

#include <string>

#include "rewriting/internal_predicate_names.h"

TEST(InternalPredicateNames, FreeNamesInIndexOrderFromOneCounter) {
    PREDICATE_NAMES table;
    // Entered first and in code order, so index i holds code i and index 6 reads "#int" below.
    char const* builtins[] = {"==", "!=", "<", ">", "<=", ">=", "#int", "#succ", "+", "*"};
    for (unsigned i = 0; i < 10; ++i)
        table.add(builtins[i], static_cast<unsigned>(builtin_arity[i]), PREDICATE_NAMES::TYPE_BUILTIN);
    unsigned const user0 = table.add("pred0", 1, PREDICATE_NAMES::TYPE_IDB).first;
    unsigned const aux = table.add("\"_q,2\"", 1, PREDICATE_NAMES::TYPE_IDB).first;
    unsigned const count = table.add("#count", 0, PREDICATE_NAMES::TYPE_AGGREGATE).first;
    unsigned const query = table.add("#query", 2, PREDICATE_NAMES::TYPE_IDB).first;
    unsigned const aggregateAux = table.add("aux#_0|1", 1, PREDICATE_NAMES::TYPE_IDB).first;
    unsigned const user2 = table.add("pred2", 0, PREDICATE_NAMES::TYPE_EDB).first;
    unsigned const objects = table.add("__ovr1", 3, PREDICATE_NAMES::TYPE_IDB).first;
    // Taken before renaming, to show that the renamed names reuse their entries rather than adding
    // new ones.
    unsigned const size = table.size();

    RenameInternalPredicates(table);

    // pred0 and pred2 are taken by the user: the counter passes over them.
    EXPECT_STREQ(table.getName(aux), "pred1");
    EXPECT_STREQ(table.getName(aggregateAux), "pred3");
    EXPECT_STREQ(table.getName(objects), "pred4");
    EXPECT_STREQ(table.getName(user0), "pred0");
    EXPECT_STREQ(table.getName(user2), "pred2");
    EXPECT_STREQ(table.getName(count), "#count");
    EXPECT_STREQ(table.getName(query), "#query");
    EXPECT_STREQ(table.getName(6), "#int");
    EXPECT_EQ(table.size(), size);  // no predicate added

    // Old and new names both lead to the renamed predicate.
    EXPECT_EQ(table.find("pred1"), std::make_pair(aux, true));
    EXPECT_EQ(table.find("\"_q,2\""), std::make_pair(aux, true));
    EXPECT_EQ(table.find("pred3"), std::make_pair(aggregateAux, true));
    EXPECT_EQ(table.find("pred0"), std::make_pair(user0, true));
    EXPECT_EQ(table.arities[aux], 1u);
    EXPECT_TRUE(table.hidden[aux]);  // still left out of printed answer sets
}
