// The SQL scanner: keywords only in one case, numbers without sign, text
// that yields no token, and characters copied to the echo stream.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "frontends/sql/sql_grammar.h"
#include "frontends/sql/sql_parser.h"
#include "language/parser_state.h"

void sqlyyrestart(std::FILE* input);
int sqlyylex_destroy();

namespace {

struct Scan {
    std::vector<int> tokens;      // codes up to the end of the input
    std::vector<int> comparisons;  // the value of each COMPARISON token
    std::string echoed;           // what went to the echo stream
    unsigned lines = 0;           // parser_line at the end
};

Scan ScanAll(std::string const& text) {
    std::FILE* input = std::tmpfile();
    std::fwrite(text.data(), 1, text.size(), input);
    std::rewind(input);
    std::FILE* echo = std::tmpfile();
    parser_file = "t.sql";
    parser_line = 1;
    ParserStateInternal = false;  // messages name the user's file
    sqlyyin = input;
    sqlyyrestart(input);
    sqlyyout = echo;
    Scan scan;
    while (int token = sqlyylex()) {
        scan.tokens.push_back(token);
        if (token == SQL_COMPARISON) scan.comparisons.push_back(sqlyylval.number);
        if (token == SQL_IDENTIFIER) delete sqlyylval.text;
    }
    scan.lines = parser_line;
    ParserStateInternal = true;
    sqlyylex_destroy();
    std::rewind(echo);
    for (int c; (c = std::fgetc(echo)) != EOF;) scan.echoed += static_cast<char>(c);
    std::fclose(echo);
    std::fclose(input);
    return scan;
}

constexpr int ID = SQL_IDENTIFIER;
constexpr int EXACT = SQL_EXACT_NUMBER;
constexpr int APPROX = SQL_APPROX_NUMBER;

TEST(SqlScannerTest, TokensOfTheEdgeCases) {
    struct Case {
        char const* text;
        std::vector<int> tokens;
    } const cases[] = {
        {"Select SeLeCt SELECTx select SELECT", {ID, ID, ID, SQL_SELECT, SQL_SELECT}},
        {"DATALOG SCHEMA datalog-schema DATALOGSCHEMA", {SQL_DATALOG_SCHEMA, SQL_DATALOG_SCHEMA, SQL_DATALOG_SCHEMA}},
        {"DATALOG  SCHEMA", {ID, ID}},
        {"DATALOG schema", {ID, ID}},
        {"DATALOG-SCHEMAx", {SQL_DATALOG_SCHEMA, ID}},
        {"12a", {EXACT, ID}},
        {"1.5.5", {EXACT, EXACT}},
        {"1e5 1.e5 .5E-3", {APPROX, APPROX, APPROX}},
        {"1e", {EXACT, ID}},
        {"-5", {'-', EXACT}},
        {"r.a", {ID, '.', ID}},
        {"'a''b' x", {ID}},
        {"NOT not In", {ID, ID, ID}},
        {"BETWEEN in : /", {SQL_BETWEEN, SQL_IN, ':', '/'}},
        {"a --x\nb", {ID, ID}},
        {"a --x", {ID, '-', '-', ID}},
    };
    for (Case const& c : cases) EXPECT_EQ(ScanAll(c.text).tokens, c.tokens) << c.text;
    EXPECT_EQ(SQL_IDENTIFIER, 258);
    EXPECT_EQ(SQL_EXISTS, 286);
}

TEST(SqlScannerTest, ComparisonsCarryTheirCodes) {
    Scan scan = ScanAll("= <> < > <= >= != ! =");
    EXPECT_EQ(scan.comparisons, (std::vector<int>{0, 1, 2, 3, 4, 5, 1, 0}));
    EXPECT_EQ(scan.echoed, "!");
}

TEST(SqlScannerTest, StrayCharactersAreEchoedAndLinesCounted) {
    testing::internal::CaptureStderr();
    Scan scan = ScanAll("a <> b!\n'open\n#c -- note\n'last");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "t.sql: line 2: Unterminated string.\n");
    EXPECT_EQ(scan.tokens, (std::vector<int>{ID, SQL_COMPARISON, ID, ID, ID}));
    // An unclosed quote on the last line without a line end is no string.
    EXPECT_EQ(scan.echoed, "!#'");
    EXPECT_EQ(scan.lines, 4u);
}

}  // namespace
