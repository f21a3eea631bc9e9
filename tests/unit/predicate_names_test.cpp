/*
 * Exercises PREDICATE_NAMES, whose add answers an index and whether the request fit. The table
 * keeps types, arities and hidden flags in vectors parallel to the names. A type may be refined
 * only from TYPE_UNKNOWN, an arity clash is refused with no change, and hidden is fixed when a
 * name is added. find and rename never add an entry.
 */
#include <gtest/gtest.h>

#include "core/predicate_names.h"

using TYPE = PREDICATE_NAMES::TYPE;

TEST(PredicateNames, BuiltinsFirstThenUserPredicates) {
    PREDICATE_NAMES table;
    char const* names[] = {"==", "!=", "<", ">", "<=", ">=", "#int", "#succ", "+", "*"};
    for (unsigned i = 0; i < 10; ++i) {
        // Indices follow insertion order, so names[i] must line up with builtin_arity[i].
        auto [index, ok] = table.add(names[i], static_cast<unsigned>(builtin_arity[i]), PREDICATE_NAMES::TYPE_BUILTIN);
        EXPECT_EQ(index, i);
        EXPECT_TRUE(ok);
        EXPECT_FALSE(table.hidden[i]) << names[i];  // built-ins are never hidden, "#int" included
    }
    EXPECT_EQ(table.add("p", 2, PREDICATE_NAMES::TYPE_UNKNOWN).first, 10u);
    EXPECT_EQ(table.size(), 11u);
    EXPECT_EQ(table.types.size(), 11u);
    EXPECT_EQ(table.arities.size(), 11u);
    EXPECT_EQ(table.hidden.size(), 11u);
}

TEST(PredicateNames, TypesOnlySettleFromUnknown) {
    PREDICATE_NAMES table;
    unsigned p = table.add("p", 2, PREDICATE_NAMES::TYPE_UNKNOWN).first;
    // Repeating a name answers its first index; a known type replaces TYPE_UNKNOWN.
    EXPECT_EQ(table.add("p", 2, PREDICATE_NAMES::TYPE_IDB), std::make_pair(p, true));
    EXPECT_EQ(table.types[p], PREDICATE_NAMES::TYPE_IDB);
    EXPECT_EQ(table.add("p", 2, PREDICATE_NAMES::TYPE_UNKNOWN), std::make_pair(p, true));  // 0 always fits
    EXPECT_EQ(table.add("p", 2, PREDICATE_NAMES::TYPE_IDB), std::make_pair(p, true));
    // An EDB request for an IDB predicate is refused and the stored type stays.
    EXPECT_EQ(table.add("p", 2, PREDICATE_NAMES::TYPE_EDB), std::make_pair(p, false));
    EXPECT_EQ(table.types[p], PREDICATE_NAMES::TYPE_IDB);
}

TEST(PredicateNames, ArityClashChangesNothing) {
    PREDICATE_NAMES table;
    unsigned p = table.add("p", 2, PREDICATE_NAMES::TYPE_UNKNOWN).first;
    for (TYPE type : {PREDICATE_NAMES::TYPE_UNKNOWN, PREDICATE_NAMES::TYPE_EDB, PREDICATE_NAMES::TYPE_QUERY})
        EXPECT_EQ(table.add("p", 3, type), std::make_pair(p, false));
    EXPECT_EQ(table.arities[p], 2u);
    EXPECT_EQ(table.types[p], PREDICATE_NAMES::TYPE_UNKNOWN);
    EXPECT_EQ(table.size(), 1u);
}

TEST(PredicateNames, HiddenRule) {
    struct Case {
        char const* name;
        TYPE type;
        bool hidden;
    } const cases[] = {
        {"aux#1", PREDICATE_NAMES::TYPE_IDB, true},
        {"#count", PREDICATE_NAMES::TYPE_AGGREGATE, true},
        {"__p", PREDICATE_NAMES::TYPE_UNKNOWN, true},
        {"\"_x\"", PREDICATE_NAMES::TYPE_UNKNOWN, true},
        {"aux1", PREDICATE_NAMES::TYPE_IDB, false},
        {"_p", PREDICATE_NAMES::TYPE_UNKNOWN, false},
        {"\"x_\"", PREDICATE_NAMES::TYPE_UNKNOWN, false},
        {"#int", PREDICATE_NAMES::TYPE_BUILTIN, false},
    };
    PREDICATE_NAMES table;
    for (Case const& c : cases) {
        unsigned index = table.add(c.name, 0, c.type).first;
        EXPECT_EQ(table.hidden[index], c.hidden) << c.name;
    }
}

TEST(PredicateNames, FindDoesNotAdd) {
    PREDICATE_NAMES table;
    table.add("q", 1, PREDICATE_NAMES::TYPE_EDB);
    EXPECT_EQ(table.find("never"), std::make_pair(0u, false));
    EXPECT_EQ(table.size(), 1u);
    EXPECT_EQ(table.find("q"), std::make_pair(0u, true));
}

TEST(PredicateNames, RenameKeepsIndexAndOldName) {
    PREDICATE_NAMES table;
    table.add("pred0", 1, PREDICATE_NAMES::TYPE_IDB);
    unsigned aux = table.add("aux#1", 1, PREDICATE_NAMES::TYPE_IDB).first;
    // A rename to a name already in use fails and leaves the entry as it was.
    EXPECT_FALSE(table.rename(aux, "pred0"));  // in use
    EXPECT_STREQ(table.getName(aux), "aux#1");
    EXPECT_TRUE(table.rename(aux, "pred1"));
    EXPECT_STREQ(table.getName(aux), "pred1");
    EXPECT_EQ(table.find("pred1"), std::make_pair(aux, true));
    // The old name still finds the same index after the rename.
    EXPECT_EQ(table.find("aux#1"), std::make_pair(aux, true));
    EXPECT_EQ(table.size(), 2u);
    EXPECT_TRUE(table.hidden[aux]);  // not recomputed
}
