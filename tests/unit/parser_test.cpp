// The scanner and the grammar of the core language: tokens and lexical
// errors, line counting, statement forms, error recovery, stack exhaustion
// and generated program text.
#include <gtest/gtest.h>

#include <string>

#include "language/parse_error.h"
#include "language_fixture.h"

namespace language_test {
namespace {

class ParserTest : public LanguageTest {};

// Each lexical fault gives its own message followed by a syntax error, so at least two errors are
// counted; "#import" after other text on the line is not recognized and fails at "#".
TEST_F(ParserTest, LexicalErrorsAreReportedAndCounted) {
    struct Case {
        char const* text;
        char const* messages;
    } const cases[] = {
        {"pa_lex($x).", "t.lp: line 1: identifier starts with '$'.\nt.lp: line 1: syntax error.\n"},
        {"pa_lex(1234567890).",
         "t.lp: line 1: numeric constant 1234567890 is too long.\nt.lp: line 1: syntax error.\n"},
        {"pa_lex(a$).", "t.lp: line 1: identifier starts with '$'.\nt.lp: line 1: syntax error.\n"},
        {"#foo.", "t.lp: line 1: syntax error (#).\nt.lp: line 1: syntax error.\n"},
        {"pa_lex(\").", "t.lp: line 1: syntax error (\").\nt.lp: line 1: syntax error.\n"},
        {"pa_lex. #import(d, \"u\", \"p\", \"s\", q).\n", "t.lp: line 1: syntax error (#).\nt.lp: line 1: syntax error.\n"},
    };
    for (Case const& c : cases) {
        parser_errors = 0;
        EXPECT_EQ(Parse(c.text), c.messages) << c.text;
        EXPECT_GT(parser_errors, 1) << c.text;
    }
}

// Nine digits are still a number, and the largest number read is kept in MaxIntegerSeen.
TEST_F(ParserTest, NineDigitsAreANumber) {
    EXPECT_EQ(Parse("pa_nine(123456789)."), "");
    EXPECT_EQ(Facts(), std::vector<std::string>{"pa_nine(123456789)"});
    EXPECT_EQ(MaxIntegerSeen, 123456789);
}

TEST_F(ParserTest, LineEndsAreCountedEverywhere) {
    // A quoted string spanning lines, a CRLF line end and a comment.
    EXPECT_EQ(Parse("pa_ln(\"a\nb\").\r\n% note\npa_ln2(X).\n"), "t.lp: line 4: Rule is not safe.\n");
    EXPECT_EQ(Facts(), std::vector<std::string>{"pa_ln(\"a\nb\")"});
}

TEST_F(ParserTest, StandardInputAndVerboseMessageLines) {
    // An empty file name drops the file from the message; at verbosity 1 the program name leads
    // and the place goes in parentheses.
    parser_file = "";
    EXPECT_EQ(Parse("\n\npa_std(X).\n"), "line 3: Rule is not safe.\n");
    parser_file = "t.lp";
    OptionVerbosity = 1;
    WhoAmI = "kaldro";
    EXPECT_EQ(Parse("pa_std(X).\n"), "kaldro (t.lp: line 1): Rule is not safe.\n");
    OptionVerbosity = 0;
}

TEST_F(ParserTest, HeadsBodiesAndKeywords) {
    // "v", "|" and ";" all separate a disjunctive head, a lone "v." is a fact, "non" reads as
    // "not", "<-" as ":-", the repeated body literal is kept once, an empty body makes a fact, and
    // "notpa_k" is one atom name.
    EXPECT_EQ(Parse("pa_a v pa_b.\n"
                    "pa_c | pa_d ; pa_e.\n"
                    "v.\n"
                    "pa_vx v pa_w :- pa_f, not pa_g, non pa_h.\n"
                    "pa_i <- pa_f, pa_f.\n"
                    "pa_j :- .\n"
                    "pa_nota :- notpa_k.\n"),
              "");
    EXPECT_EQ(Rules(), (std::vector<std::string>{"pa_a v pa_b", "pa_c v pa_d v pa_e",
                                                 "pa_vx v pa_w :- pa_f, not pa_g, not pa_h", "pa_i :- pa_f",
                                                 "pa_nota :- notpa_k"}));
    EXPECT_EQ(Facts(), (std::vector<std::string>{"v", "pa_j"}));
}

TEST_F(ParserTest, BuiltinForms) {
    // A bound lets arithmetic be read; the expected rule shows "#maxint" replaced by it, giving
    // +(_0,_1,100).
    MaxInteger = 100;
    // "~Y != 1" reports the true-negation error, and the comparison is still kept as !=(_1,1).
    EXPECT_EQ(Parse("pa_bi(X, Y, Z) :- pa_q(X, Y), <(X, Y), =(X, X), X >= Y, X <> Y, Z = X + Y, *(X, Y, Z), "
                    "#succ(X, Y), #int(Z), Z = X * Y, #maxint = X + Y, ~Y != 1.\n"),
              "t.lp: line 1: Cannot use true negation for terms.\n");
    EXPECT_EQ(Rules(), std::vector<std::string>{
                           "pa_bi(_0,_1,_2) :- pa_q(_0,_1), <(_0,_1), ==(_0,_0), >=(_0,_1), !=(_0,_1), "
                           "+(_0,_1,_2), *(_0,_1,_2), #succ(_0,_1), #int(_2), +(_0,_1,100), !=(_1,1)"});
}

TEST_F(ParserTest, ArithmeticNeedsABound) {
    // One message and one counted error per rule using arithmetic without a bound.
    EXPECT_EQ(Parse("pa_ar(X) :- pa_q(Y, Z), X = Y + Z.\npa_ar2(X) :- #int(X).\n"),
              "t.lp: line 1: arithmetics is only supported if #maxint has been set.\n"
              "t.lp: line 2: arithmetics is only supported if #maxint has been set.\n");
    EXPECT_EQ(parser_errors, 2);
}

TEST_F(ParserTest, OneBadStatementCostsOneMessageAndTheRestIsRead) {
    // After the error the parser resumes with the rule that follows on the same line and reads the
    // next line normally.
    EXPECT_EQ(Parse("pa_r(. ) pa_s(X) :- pa_t(X).\npa_u.\n"), "t.lp: line 1: syntax error.\n");
    EXPECT_GT(parser_errors, 0);
    EXPECT_EQ(Rules(), std::vector<std::string>{"pa_s(_0) :- pa_t(_0)"});
    EXPECT_EQ(Facts(), std::vector<std::string>{"pa_u"});
}

TEST_F(ParserTest, VariablesOfABrokenStatementDoNotLeakIntoTheNext) {
    // The broken statement numbered A to D; the next one starts again at 0.
    EXPECT_EQ(Parse("pa_lk(A, B, C, D :- .\npa_lk2(X) :- pa_lk3(X).\n"), "t.lp: line 1: syntax error.\n");
    EXPECT_EQ(Rules(), std::vector<std::string>{"pa_lk2(_0) :- pa_lk3(_0)"});
}

TEST_F(ParserTest, StackExhaustionIsCountedAndStopsThatInput) {
    // 20000 nested minus signs exhaust the parser stack; the fact before is kept but pa_deep3
    // after it is not read.
    std::string deep = "pa_deep(a).\npa_deep2(X) :- X = " + std::string(20000, '-') + "a.\npa_deep3.\n";
    EXPECT_EQ(Parse(deep), "t.lp: line 2: memory exhausted.\n");
    EXPECT_EQ(parser_errors, 1);
    EXPECT_EQ(Facts(), std::vector<std::string>{"pa_deep(a)"});
    // The next input is read normally.
    EXPECT_EQ(Parse("pa_deep4.\n"), "");
    EXPECT_EQ(Facts(), (std::vector<std::string>{"pa_deep(a)", "pa_deep4"}));
}

TEST_F(ParserTest, ImportLineMode) {
    // "#import" begins a line, after blanks at most; its line end is a token.
    EXPECT_EQ(Parse("  #import(db, \"u\", \"p\", \"s\", pa_imp).\npa_imp2.\n"), "");
    EXPECT_EQ(ODBC_Imports.size(), 1u);
    EXPECT_EQ(Facts(), std::vector<std::string>{"pa_imp2"});

    // The statement must end with its line; the mode outlives the input, so
    // the next input's first line end is still the statement's.
    EXPECT_EQ(Parse("#import(db, \"u\", \"p\", \"s\", pa_imp)."), "t.lp: line 1: syntax error.\n");
    EXPECT_EQ(Parse("\n"), "t.lp: line 2: syntax error.\n");
    EXPECT_EQ(Parse("\n"), "");
}

TEST_F(ParserTest, GeneratedText) {
    // In internal mode "$x" and "T$1" are accepted and messages are prefixed "Internal parser
    // invocation:"; each call consumes the stream, leaving it empty.
    ParserStateInternal = true;
    std::ostringstream text;
    ::testing::internal::CaptureStderr();
    EXPECT_TRUE(parseStringStream(text));  // empty
    text << "pa_gen($x). pa_gen(1).";
    EXPECT_TRUE(parseStringStream(text));
    EXPECT_EQ(text.str(), "");
    text << "pa_gen(2). pa_gen2(T$1) :- pa_gen(T$1).";
    EXPECT_TRUE(parseStringStream(text));
    text << "pa_gen(.";
    // A syntax error makes the call return false, and the broken fact adds nothing to the facts.
    EXPECT_FALSE(parseStringStream(text));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Internal parser invocation: syntax error.\n");
    EXPECT_EQ(Facts(), (std::vector<std::string>{"pa_gen($x)", "pa_gen(1)", "pa_gen(2)"}));
    EXPECT_EQ(Rules(), std::vector<std::string>{"pa_gen2(_0) :- pa_gen(_0)"});
}

}  // namespace
}  // namespace language_test
