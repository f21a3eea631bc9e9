// Reading hypothesis and observation files: the literal forms, the terms,
// weights by mode, and what a syntax or lexical error leaves behind. Every
// error of these files is counted, so that the run stops after its inputs.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "frontends/diagnosis/diagnosis_input.h"
#include "language_fixture.h"

namespace {

class DiagnosisInputTest : public language_test::LanguageTest {
protected:
    void SetUp() override {
        LanguageTest::SetUp();
        diagH.clear();
        diagO.clear();
        FDiag = 0;
        OptionFrontend = 3;
    }
    void TearDown() override {
        FDiag = 0;
        OptionFrontend = 0;
        LanguageTest::TearDown();
    }

    // Reads `text` as the diagnosis file "d.hyp" (or "d.obs"); answers what
    // went to the standard error stream.
    static std::string Read(std::string const& text, bool observations = false) {
        ::testing::internal::CaptureStderr();
        ReadOnly(text, observations);
        return ::testing::internal::GetCapturedStderr();
    }

    static void ReadOnly(std::string const& text, bool observations = false) {
        std::FILE* file = std::tmpfile();
        std::fwrite(text.data(), 1, text.size(), file);
        std::rewind(file);
        parser_file = observations ? "d.obs" : "d.hyp";
        parser_line = 1;
        ParseDiagnosisFile(file, observations);
        std::fclose(file);
    }

    static std::vector<std::string> Hypotheses() {
        std::vector<std::string> texts;
        for (WEIGHTEDATOM const& h : diagH) texts.push_back(Text(h.atom) + "/" + std::to_string(h.weight));
        return texts;
    }

    static std::vector<std::string> Observations() {
        std::vector<std::string> texts;
        for (TLITERAL<ATOM> const& o : diagO) texts.push_back(Text(o));
        return texts;
    }
};

TEST_F(DiagnosisInputTest, NegationKeywordsAndNames) {
    EXPECT_EQ(Read("not di_ok(c1).\nNoN di_p. nOt di_p.\n% a comment\n\ndi_nop.\nnota. nonsense.\n"
                   "di_multi(\n a,\n b).\r\n"),
              "");
    EXPECT_EQ(Hypotheses(), (std::vector<std::string>{"di_ok(c1)/0", "di_p/0", "di_p/0", "di_nop/0", "nota/0",
                                                      "nonsense/0", "di_multi(a,b)/0"}));
    EXPECT_EQ(parser_line, 10u);
    EXPECT_EQ(Read("not di_ok(c1). di_ok(c2).", true), "");
    EXPECT_EQ(Observations(), (std::vector<std::string>{"not di_ok(c1)", "di_ok(c2)"}));
}

TEST_F(DiagnosisInputTest, TermsAreConstantsAndIntegers) {
    MaxIntegerSeen = 3;
    EXPECT_EQ(Read("di_t(X, 007, \"a\nb\", 12_34, 999999999)."), "");
    ASSERT_EQ(diagH.size(), 1u);
    ATOM const& atom = diagH[0].atom;
    EXPECT_TRUE(atom.getParam(0).isString());
    EXPECT_STREQ(atom.getParam(0).text(), "X");
    EXPECT_TRUE(atom.getParam(1).isInteger());
    EXPECT_EQ(atom.getParam(1).intValue(), 7);
    EXPECT_STREQ(atom.getParam(2).text(), "\"a\nb\"");
    EXPECT_STREQ(atom.getParam(3).text(), "12_34");
    EXPECT_EQ(MaxIntegerSeen, 999999999);
    EXPECT_EQ(parser_line, 2u);  // the line end inside the quoted string counts
    EXPECT_EQ(TypeOf("di_t"), PREDICATE_NAMES::TYPE_IDB);
}

TEST_F(DiagnosisInputTest, SyntaxErrorEndsTheFileAndIsCounted) {
    struct CASE {
        char const* text;
        char const* messages;
    } const cases[] = {
        {"di_s(a).\ndi_s().\ndi_s(b).", "d.hyp: line 2: syntax error.\n"},
        {"di_s(a).\ndi_s(a,).\ndi_s(b).", "d.hyp: line 2: syntax error.\n"},
        {"di_s(a).\ndi_s(b)", "d.hyp: line 2: syntax error.\n"},
        {"di_s(a).\n-5.", "d.hyp: line 2: syntax error (-).\nd.hyp: line 2: syntax error.\n"},
    };
    for (CASE const& c : cases) {
        diagH.clear();
        parser_errors = 0;
        EXPECT_EQ(Read(c.text), c.messages) << c.text;
        EXPECT_EQ(Hypotheses(), std::vector<std::string>{"di_s(a)/0"}) << c.text;
        EXPECT_GT(parser_errors, 0) << c.text;
    }
    parser_errors = 0;
    // The next file starts afresh: nothing of the broken one is scanned again.
    diagH.clear();
    EXPECT_EQ(Read("di_s(c)."), "");
    EXPECT_EQ(Hypotheses(), std::vector<std::string>{"di_s(c)/0"});
}

TEST_F(DiagnosisInputTest, StrayCharactersAreSkippedAndCounted) {
    EXPECT_EQ(Read("di_u(a) # .\n_di_v. \"\n"),
              "d.hyp: line 1: syntax error (#).\nd.hyp: line 2: syntax error (_).\n"
              "d.hyp: line 2: syntax error (\").\n");
    EXPECT_EQ(Hypotheses(), (std::vector<std::string>{"di_u(a)/0", "di_v/0"}));
    EXPECT_EQ(parser_errors, 3);
}

TEST_F(DiagnosisInputTest, TooLongNumberIsCounted) {
    EXPECT_EQ(Read("di_n(1234567890)."),
              "d.hyp: line 1: numeric constant 1234567890 is too long.\nd.hyp: line 1: syntax error.\n");
    EXPECT_EQ(parser_errors, 2);
    EXPECT_TRUE(diagH.empty());
}

TEST_F(DiagnosisInputTest, WeightsInObservationsAreCounted) {
    EXPECT_EQ(Read("di_o. [2]\nnot di_o2.\n", true), "d.obs: line 1: Weights are not allowed in observations.\n");
    EXPECT_EQ(Observations(), std::vector<std::string>{"not di_o2"});
    EXPECT_EQ(parser_errors, 1);
}

TEST_F(DiagnosisInputTest, WeightsUnderMinimumCost) {
    FDiag = 3;
    EXPECT_EQ(Read("di_w(c1). [3]\nnot di_w(c2). [0]\ndi_w(c3). [2147483]\n"), "");
    EXPECT_EQ(Hypotheses(), (std::vector<std::string>{"di_w(c1)/3", "di_w(c2)/0", "di_w(c3)/2147483"}));
    // One more and the weight in thousandths no longer fits a cost value.
    EXPECT_EQ(Read("di_w(c4). [2147484]\ndi_w(c5). [1]\n"),
              "d.hyp: line 1: hypothesis weight 2147484 is too large (at most 2147483).\n");
    EXPECT_EQ(parser_errors, 1);
    EXPECT_EQ(diagH.size(), 4u);
}

// The message names the line of the misfitting statement's full stop, even
// when the parser has already read on to a token lines further down.
TEST_F(DiagnosisInputTest, WeightThatDoesNotFitTheModeEndsTheRun) {
    FDiag = 3;
    EXPECT_EXIT(ReadOnly("% comment\ndi_x(c1).\n\n\ndi_x(c2). [3]\n"), ::testing::ExitedWithCode(1),
                "d.hyp: line 2: -FDmincost selected but unweighted hypothesis encountered\\.\\.");
    FDiag = 0;
    EXPECT_EXIT(ReadOnly("di_x(c1).\ndi_x(c2).\n\n [3]\n"), ::testing::ExitedWithCode(1),
                "d.hyp: line 2: -FD selected but weighted hypothesis encountered\\. \\.");
}

TEST_F(DiagnosisInputTest, HypothesisPredicatesBecomeRuleDefined) {
    // Facts read before the hypothesis file move into the rules ...
    ParseOnly("di_f(a). di_f(b). di_g(a).");
    EXPECT_EQ(Read("di_f(c)."), "");
    EXPECT_EQ(Facts(), std::vector<std::string>{"di_g(a)"});
    EXPECT_EQ(Rules(), (std::vector<std::string>{"di_f(a)", "di_f(b)"}));
    // ... facts read after it go there directly.
    EXPECT_EQ(Read("di_h(c)."), "");
    ParseOnly("di_h(a).");
    EXPECT_EQ(Rules(), (std::vector<std::string>{"di_f(a)", "di_f(b)", "di_h(a)"}));
    EXPECT_EQ(TypeOf("di_h"), PREDICATE_NAMES::TYPE_IDB);
}

TEST_F(DiagnosisInputTest, EmptyFileAddsNothing) {
    EXPECT_EQ(Read("% nothing\n"), "");
    EXPECT_TRUE(diagH.empty());
}

}  // namespace
