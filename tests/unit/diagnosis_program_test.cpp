// The program a diagnosis problem becomes, statement by statement, for each
// kind of diagnosis. The answer sets of these programs are checked end to
// end (diagnosis.cases); here the exact statements and their order.
#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "frontends/diagnosis/diagnosis_input.h"
#include "frontends/diagnosis/diagnosis_program.h"
#include "language_fixture.h"

namespace {

using TEXTS = std::vector<std::string>;

// The rules of the subset-minimality check that do not depend on the
// problem, in the order they follow the copied theory.
TEXTS const fixedCheckRules = {
    "_sol1(_28,_27) :- _sol(_28), _hyp(_27), not _eq(_28,_27)",
    "_eq(_29,_29) :- _hyp(_29)",
    "_fact(0)",
    "_isntsol(_26) :- _fact(_26)",
    "_isntsol(_27) :- _isntsol(_28), _succ(_28,_27), _notobs(_27)",
    "_isntsol(_27) :- _isntsol(_28), _succ(_28,_27), not _sol(_27)",
};

// `parts` joined in order.
TEXTS Joined(std::initializer_list<TEXTS> parts) {
    TEXTS all;
    for (TEXTS const& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Each test runs under the front-end number and diagnosis mode it passes to Build. It then reads
// the program back through Rules(), ConstraintBodies(), WeakConstraints() and WConstraints.
class DiagnosisProgramTest : public language_test::LanguageTest {
protected:
    // Build passes diagH and diagO to CreateDiagnosis after both files are read into them, so they
    // are emptied first; otherwise one test's hypotheses and observations would carry over into
    // the next test's program.
    void SetUp() override {
        LanguageTest::SetUp();
        diagH.clear();
        diagO.clear();
    }
    void TearDown() override {
        // FDiag and OptionFrontend are the globals Build sets; they are reset to 0 so that a later
        // test never runs under this test's front-end or mode.
        FDiag = 0;
        OptionFrontend = 0;
        LanguageTest::TearDown();
    }

    // Feeds `text` to ParseDiagnosisFile through a temporary file. The rewind is needed because
    // writing leaves the position at the end, where the parser would find nothing. `observations`
    // is false for the hypotheses file and true for the observations file.
    static void ReadDiagnosisFile(std::string const& text, bool observations) {
        std::FILE* file = std::tmpfile();
        std::fwrite(text.data(), 1, text.size(), file);
        std::rewind(file);
        ParseDiagnosisFile(file, observations);
        std::fclose(file);
    }

    // Reads the theory, the hypotheses and the observations under the
    // front-end and mode given, and builds the diagnosis program.
    static void Build(int frontend, int mode, std::string const& theory, std::string const& hypotheses,
                      std::string const& observations) {
        // The front-end and mode are set before the theory, hypotheses and observations are read,
        // so every later step of the build runs under them.
        OptionFrontend = frontend;
        FDiag = mode;
        ParseOnly(theory);
        ReadDiagnosisFile(hypotheses, false);
        ReadDiagnosisFile(observations, true);
        ASSERT_EQ(parser_errors, 0);
        CreateDiagnosis(IDB, Constraints, WConstraints, diagH, diagO);
    }
};

// Hypotheses are numbered from 1 in input order: dp_on(s1) gets _sol(1) and dp_on(s2) gets
// _sol(2), each guessed by "_sol(i) v _notsol(i)". The observation dp_light becomes the constraint
// "not dp_light", and "not dp_dark" becomes "dp_dark". The variable X is renamed _0.
TEST_F(DiagnosisProgramTest, AbductivePlainAndSingleError) {
    Build(3, 0, "dp_light :- dp_on(X), dp_sw(X). dp_sw(s1).", "dp_on(s1). dp_on(s2).", "dp_light. not dp_dark.");
    EXPECT_EQ(Rules(), (TEXTS{"dp_light :- dp_on(_0), dp_sw(_0)", "dp_on(s1) :- _sol(1)", "dp_on(s2) :- _sol(2)",
                              "_sol(1) v _notsol(1)", "_sol(2) v _notsol(2)"}));
    EXPECT_EQ(ConstraintBodies(), (TEXTS{"not dp_light", "dp_dark"}));
    EXPECT_TRUE(WConstraints.empty());
}

TEST_F(DiagnosisProgramTest, AbductiveSingleErrorGuessesOneHypothesis) {
    // The three hypotheses share one disjunction "_sol(1) v _sol(2) v _sol(3)" instead of one
    // guess each. The hypothesis written "not ds_h(a)" still heads its rule as ds_h(a).
    Build(3, 2, "", "not ds_h(a). ds_h(b). ds_g.", "ds_g.");
    EXPECT_EQ(Rules(), (TEXTS{"ds_h(a) :- _sol(1)", "ds_h(b) :- _sol(2)", "ds_g :- _sol(3)",
                              "_sol(1) v _sol(2) v _sol(3)"}));
    EXPECT_EQ(ConstraintBodies(), TEXTS{"not ds_g"});
}

TEST_F(DiagnosisProgramTest, MinimumCostPenalisesEachHypothesis) {
    Build(3, 3, "", "dc_h(a). [3]\ndc_h(b). [0]", "");
    EXPECT_EQ(Rules(), (TEXTS{"dc_h(a) :- _sol(1)", "dc_h(b) :- _sol(2)", "_sol(1) v _notsol(1)",
                              "_sol(2) v _notsol(2)"}));
    // Each hypothesis gets a weak constraint at level 1 whose weight is its bracketed cost times
    // 1000: [3] gives 3000 and [0] gives 0.
    EXPECT_EQ(WeakConstraints(), (TEXTS{"dc_h(a) [3000:1]", "dc_h(b) [0:1]"}));
}

TEST_F(DiagnosisProgramTest, ReiterObservationsBecomeFactsAndConstraints) {
    // Under front-end 4, the positive observation dr_ok becomes the fact "dr_ok" rather than a
    // constraint. Each hypothesis also gets the constraint "ab(ci), not _sol(i)", so ab(ci) cannot
    // hold unless i is chosen.
    Build(4, 0, "dr_out :- dr_in, not ab(dr_c).", "ab(c1). ab(c2).", "dr_ok. not dr_bad.");
    EXPECT_EQ(Rules(), (TEXTS{"dr_out :- dr_in, not ab(dr_c)", "dr_ok", "ab(c1) :- _sol(1)", "ab(c2) :- _sol(2)",
                              "_sol(1) v _notsol(1)", "_sol(2) v _notsol(2)"}));
    EXPECT_EQ(ConstraintBodies(), (TEXTS{"dr_bad", "ab(c1), not _sol(1)", "ab(c2), not _sol(2)"}));
}

TEST_F(DiagnosisProgramTest, AbductiveSubsetMinimalCopiesTheTheory) {
    Build(3, 1, "dm_light :- dm_on(sw), dm_wire. dm_wire.", "dm_on(sw). dm_on(sw2).", "dm_light.");
    // The theory is copied with "=" names and an extra argument _27 guarded by _hyp(_27). Copy k
    // drops hypothesis k through _sol1(j,k), which needs j ≠ k. The constraint names _isntsol(2),
    // the last hypothesis. _isntsol(0) comes from _fact(0), and _isntsol(k) for k = 1, 2 follows
    // step by step through _succ only where hypothesis k is unchosen or copy k misses an
    // observation (_notobs(k)).
    EXPECT_EQ(Rules(), Joined({{
        "dm_light :- dm_on(sw), dm_wire",
        "dm_on(sw) :- _sol(1)",
        "dm_on(sw2) :- _sol(2)",
        "_sol(1) v _notsol(1)",
        "_sol(2) v _notsol(2)",
        // the facts-only predicate dm_wire is shared by the copies
        "=dm_light(_27) :- =dm_on(sw,_27), dm_wire, _hyp(_27)",
    },
    fixedCheckRules,
    {
        "_notobs(_27) :- _hyp(_27), not =dm_light(_27)",
        "_hyp(1)",
        "_succ(0,1)",
        "_hyp(2)",
        "_succ(1,2)",
        "=dm_on(sw,_27) :- _sol1(1,_27)",
        "=dm_on(sw2,_27) :- _sol1(2,_27)",
    }}));
    EXPECT_EQ(ConstraintBodies(), (TEXTS{"not dm_light", "not _isntsol(2)"}));
}

TEST_F(DiagnosisProgramTest, ReiterSubsetMinimalCopiesConstraintsAndConditions) {
    Build(4, 1, "dn_out :- dn_in, not ab(c1). :- dn_out, not ab(c2).", "ab(c1).", "dn_in. not dn_low.");
    // The theory's constraint becomes a _notobs rule in the copy. The fact dn_in gets a copy that
    // holds for every hypothesis number. The condition "ab(c1), not _sol(1)" is copied with
    // _sol1(1,_27). With one hypothesis, the constraint names _isntsol(1).
    EXPECT_EQ(Rules(), Joined({{
        "dn_out :- dn_in, not ab(c1)",
        "dn_in",
        "ab(c1) :- _sol(1)",
        "_sol(1) v _notsol(1)",
        "=dn_out(_27) :- =dn_in(_27), _hyp(_27), not =ab(c1,_27)",
    },
    fixedCheckRules,
    {
        "=dn_in(_27) :- _hyp(_27)",
        "_notobs(_27) :- _hyp(_27), =dn_low(_27)",
        "_notobs(_27) :- =dn_out(_27), _hyp(_27), not =ab(c2,_27)",
        "_notobs(_27) :- =ab(c1,_27), _hyp(_27), not _sol1(1,_27)",
        "_hyp(1)",
        "_succ(0,1)",
        "=ab(c1,_27) :- _sol1(1,_27)",
    }}));
    EXPECT_EQ(ConstraintBodies(),
              (TEXTS{"dn_out, not ab(c2)", "dn_low", "ab(c1), not _sol(1)", "not _isntsol(1)"}));
}

TEST_F(DiagnosisProgramTest, CopyNumberAvoidsTheRulesOwnVariables) {
    // A rule with 28 variables uses number 27 itself; its copy must not
    // identify that variable with the copy's number.
    std::string variables;
    // Builds "V0,V1,...,V27", twenty-eight variables that are renamed _0 to _27.
    for (int v = 0; v < 28; ++v) variables += (v ? ",V" : "V") + std::to_string(v);
    Build(3, 1, "dv_h(" + variables + ") :- dv_b(" + variables + ").", "dv_x.", "dv_x.");
    // Index 3 skips the theory rule, the hypothesis rule for dv_x and its guess; the copy comes
    // next.
    std::string const copy = Rules()[3];
    EXPECT_NE(copy.find("=dv_h(_0,"), std::string::npos) << copy;
    // The copy number is _28, one past the rule's highest variable _27, and it follows that
    // variable as the copy's last argument.
    EXPECT_NE(copy.find("_27,_28) :- "), std::string::npos) << copy;
    EXPECT_NE(copy.find("_hyp(_28)"), std::string::npos) << copy;
}

TEST_F(DiagnosisProgramTest, NoHypothesesStillAddsTheCheck) {
    Build(3, 1, "", "", "");
    // With no hypotheses, the check names _isntsol(0), which the fixed rules derive from _fact(0).
    EXPECT_EQ(ConstraintBodies(), TEXTS{"not _isntsol(0)"});
}

}  // namespace
