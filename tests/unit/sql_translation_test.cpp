// Translation of SQL files into rules, and the printing of answer tuples:
// what the text cases cannot show or would show only at great length (deep
// conditions and nesting, the variable limit, the print format of the null
// constant and of tuples without arguments).
//
// The predicate table only grows within the test binary: the answer
// predicates sql2kd__intern0 and sql2kd__intern1 are always unary here.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "frontends/sql/answer_tuples.h"
#include "frontends/sql/sql_parser.h"
#include "frontends/sql/translation.h"
#include "language_fixture.h"

namespace language_test {
namespace {

class SqlTranslationTest : public LanguageTest {
protected:
    // Parses `text` as the file "t.sql"; answers the parser's result.
    static int ParseSql(std::string const& text) {
        std::FILE* file = std::tmpfile();
        std::fwrite(text.data(), 1, text.size(), file);
        std::rewind(file);
        parser_file = "t.sql";
        parser_line = 1;
        int const result = ParseSqlFile(file);
        std::fclose(file);
        return result;
    }
};

TEST_F(SqlTranslationTest, StatementsWithAndUnionDefineTheirPredicates) {
    EXPECT_EQ(ParseSql("DATALOG SCHEMA st_r(a, b), st_s(c);\n"
                       "WITH st_v(x) AS (SELECT a FROM st_r) SELECT st_r.b FROM st_r, st_v;\n"
                       "SELECT c FROM st_s UNION SELECT a FROM st_r;\n"),
              0);
    std::vector<std::string> const rules = Rules();
    ASSERT_EQ(rules.size(), 4u);
    // st_v's predicate is a name of its own; referenced nowhere, it still
    // joins.
    std::string const with = rules[0].substr(0, rules[0].find('('));
    EXPECT_EQ(with.rfind("sql2kd__with", 0), 0u) << with;
    EXPECT_EQ(with.substr(with.size() - 5), "_st_v");
    EXPECT_EQ(rules, (std::vector<std::string>{
                         with + "(_0) :- st_r(_0,_1)",
                         "sql2kd__intern0(_0) :- st_r(_1,_0), " + with + "(_2)",
                         "sql2kd__intern1(_0) :- st_s(_0)",
                         "sql2kd__intern1(_0) :- st_r(_0,_1)",
                     }));
    EXPECT_EQ(sql::SQL_Interesting_Predicate, "sql2kd__intern0");
}

TEST_F(SqlTranslationTest, LongConditionChainsNeedNoDeepRecursion) {
    std::string text = "DATALOG SCHEMA lc_p(a), lc_q(b);\nSELECT lc_p.a FROM lc_p, lc_q WHERE lc_p.a = lc_q.b";
    for (int i = 0; i < 300000; ++i) text += " AND lc_p.a = lc_q.b";
    EXPECT_EQ(ParseSql(text + ";\n"), 0);
    EXPECT_EQ(Rules(), std::vector<std::string>{"sql2kd__intern0(_0) :- lc_p(_0), lc_q(_0)"});
}

TEST_F(SqlTranslationTest, NestingBeyondTheParseStackIsRefused) {
    std::string const text = std::string(20000, '(') + "SELECT a FROM r" + std::string(20000, ')') + ";";
    testing::internal::CaptureStderr();
    EXPECT_EQ(ParseSql(text), 2);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "t.sql: line 1: memory exhausted.\n");
    EXPECT_TRUE(IDB.empty());
    EXPECT_EQ(parser_errors, 1);  // counted like the core language's errors
}

// The grounder keeps one substitution slot per variable number.
TEST_F(SqlTranslationTest, VariableNumbersStayBelowTheGroundersLimit) {
    std::string attributes = "a0";
    for (int i = 1; i < 60; ++i) attributes += ", a" + std::to_string(i);
    EXPECT_EQ(ParseSql("DATALOG SCHEMA vl_wide(" + attributes + ");\nSELECT a0 FROM vl_wide;\n"), 0);
    ASSERT_EQ(IDB.size(), 1u);
    EXPECT_EQ(IDB[0].body->size(), 1u);
    EXPECT_EXIT(ParseSql("DATALOG SCHEMA vl_wider(" + attributes + ", a60);\nSELECT a0 FROM vl_wider;\n"),
                testing::ExitedWithCode(4),
                "In statement ending at line 2:\nError: Query specifications needing more than 60 variables not "
                "supported yet.\n");
}

TEST_F(SqlTranslationTest, AnswerTuplesOfTheAnswerPredicateOnly) {
    ATOM::Predicates.add("at_answer", 2, PREDICATE_NAMES::TYPE_IDB);
    ATOM::Predicates.add("at_other", 1, PREDICATE_NAMES::TYPE_IDB);
    ATOM::Predicates.add("at_empty", 0, PREDICATE_NAMES::TYPE_IDB);
    std::vector<TERM> const tuple{TERM::nullConst(), TERM::constant("at_eight")};
    std::vector<TERM> const other{TERM::integer(7)};
    INTERPRET interpretation;
    interpretation.positive.add(ATOM("at_answer", &tuple, PREDICATE_NAMES::TYPE_UNKNOWN));
    interpretation.positive.add(ATOM("at_other", &other, PREDICATE_NAMES::TYPE_UNKNOWN));
    interpretation.positive.add(ATOM("at_empty", nullptr, PREDICATE_NAMES::TYPE_UNKNOWN));
    interpretation.undefined.add(ATOM("at_empty", nullptr, PREDICATE_NAMES::TYPE_UNKNOWN));

    sql::SQL_Interesting_Predicate = "at_answer";
    testing::internal::CaptureStdout();
    SQLCallback(&interpretation);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "NullConst\tat_eight\t\n");

    sql::SQL_Interesting_Predicate = "at_empty";
    testing::internal::CaptureStdout();
    SQLCallback(&interpretation);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "\n");
}

}  // namespace
}  // namespace language_test
