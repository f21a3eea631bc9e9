// Database import and export statements are recorded, with their texts
// checked, for the driver's warnings.
#include <gtest/gtest.h>

#include <string>

#include "language_fixture.h"

namespace language_test {
namespace {

// Tests reach Parse and the recorded ODBC_Imports and ODBC_Exports tables through LanguageTest;
// Parse returns the error messages, empty when there are none.
class DatabaseStatementsTest : public LanguageTest {};

TEST_F(DatabaseStatementsTest, ImportsRecordTheirTexts) {
    // The text after the type keyword is kept whole, comma and blank included, as "T1, T2".
    EXPECT_EQ(Parse("#import(db, \"u\", \"p\", \"select x\", db_imp, type: T1, T2).\n"), "");
    ASSERT_EQ(ODBC_Imports.size(), 1u);
    ODBC_IMPORT const& i = ODBC_Imports[0];
    EXPECT_EQ((std::vector<std::string>{i.database, i.user, i.password, i.select, i.predicate, i.types}),
              (std::vector<std::string>{"db", "u", "p", "select x", "db_imp", "T1, T2"}));
}

TEST_F(DatabaseStatementsTest, ImportsOfOneDatabaseStayTogetherNewestFirst) {
    EXPECT_EQ(Parse("#import(dbA, \"u\", \"p\", \"first\", db_p).\n"
                    "#import(dbB, \"u\", \"p\", \"second\", db_p).\n"
                    "#import(dbA, \"u\", \"p\", \"third\", db_p).\n"),
              "");
    // The second dbA import is placed ahead of the first, and both come ahead of the dbB import,
    // though dbB was read between them.
    ASSERT_EQ(ODBC_Imports.size(), 3u);
    EXPECT_EQ(ODBC_Imports[0].select, "third");
    EXPECT_EQ(ODBC_Imports[1].select, "first");
    EXPECT_EQ(ODBC_Imports[2].select, "second");
}

TEST_F(DatabaseStatementsTest, Exports) {
    EXPECT_EQ(Parse("#export(db, \"u\", \"p\", db_pred, db_table, \"x > 1\").\n"
                    "#exportQueryResult(db, \"u\", \"p\", db_table).\n"),
              "");
    ASSERT_EQ(ODBC_Exports.size(), 2u);
    ODBC_EXPORT const& e = ODBC_Exports[0];
    EXPECT_EQ((std::vector<std::string>{e.database, e.user, e.password, e.table, e.predicate, e.deleteCondition}),
              (std::vector<std::string>{"db", "u", "p", "db_table", "db_pred", "x > 1"}));
    // #exportQueryResult names only a table, so its predicate and delete condition stay empty.
    ODBC_EXPORT const& q = ODBC_Exports[1];
    EXPECT_EQ((std::vector<std::string>{q.database, q.user, q.password, q.table, q.predicate, q.deleteCondition}),
              (std::vector<std::string>{"db", "u", "p", "db_table", "", ""}));
}

TEST_F(DatabaseStatementsTest, TextsAreChecked) {
    // Each unquoted text and the wrong type keyword give one message for their line, four in all,
    // yet both statements are still recorded with the bare texts.
    EXPECT_EQ(Parse("#import(db, u, \"p\", \"s\", db_p, typo: t1).\n"
                    "#export(db, \"u\", p, db_p, db_t, c).\n"),
              "t.lp: line 1: user string must be enclosed by double quotes.\n"
              "t.lp: line 1: type definition must be start with keyword 'type'.\n"
              "t.lp: line 2: password string must be enclosed by double quotes.\n"
              "t.lp: line 2: delete condition must be enclosed by double quotes.\n");
    EXPECT_EQ(parser_errors, 4);
    ASSERT_EQ(ODBC_Imports.size(), 1u);
    EXPECT_EQ(ODBC_Imports[0].user, "u");
    // The types are kept even under the misspelled keyword.
    EXPECT_EQ(ODBC_Imports[0].types, "t1");
    ASSERT_EQ(ODBC_Exports.size(), 1u);
    EXPECT_EQ(ODBC_Exports[0].deleteCondition, "c");
}

}  // namespace
}  // namespace language_test
