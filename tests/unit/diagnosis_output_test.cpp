// The printing of diagnoses: which atoms are read, in which order, and how
// each diagnosis ends.
#include <gtest/gtest.h>

#include <string>

#include "core/options.h"
#include "frontends/diagnosis/diagnosis_input.h"
#include "frontends/diagnosis/diagnosis_output.h"

namespace {

// args is taken by value, so the pointer handed to ATOM stays valid while the atom is built.
ATOM atom(char const* name, std::vector<TERM> args) { return ATOM(name, &args, PREDICATE_NAMES::TYPE_UNKNOWN); }
ATOM sol(char const* number) { return atom("_sol", {TERM::constant(number)}); }

// Captures standard output around one DiagCallback call, which must answer true.
std::string printed(INTERPRET const* I, GINTERPRET const* model) {
    ::testing::internal::CaptureStdout();
    EXPECT_TRUE(DiagCallback(nullptr, I, model));
    return ::testing::internal::GetCapturedStdout();
}

TEST(DiagnosisOutput, HypothesesOfTheInterpretationThenOfTheModel) {
    bool const silent = OptionSilent;
    diagH.clear();
    diagH.emplace_back(atom("do_ab", {TERM::constant("c1")}), 4u);
    diagH.emplace_back(atom("do_ab", {TERM::constant("c2")}), 0u);
    diagH.emplace_back(atom("do_ab", {TERM::constant("c3")}), 0u);
    INTERPRET I;
    I.positive.add(sol("3"));
    I.positive.add(atom("do_other", {TERM::constant("2")}));
    GATOM chosen(sol("1"));
    GATOM mustBeTrue(sol("2"));
    // The sizes are set to the current ground atom count, so the model's value array covers the
    // indexes of both _sol atoms.
    GATOMSET::SIZE = GINTERPRET::SIZE = GATOM::count();
    GINTERPRET model;
    model.values[chosen.index] = TV_TRUE_FROM_UNDEFINED;
    model.values[mustBeTrue.index] = TV_MUST_BE_TRUE;  // not true yet: not printed

    OptionSilent = false;
    // _sol(n) selects the n-th entry of diagH: _sol(3) from the interpretation gives c3 first, and
    // then _sol(1) from the model gives c1. Outside silent mode an extra blank line follows.
    EXPECT_EQ(printed(&I, &model), "Diagnosis: do_ab(c3) do_ab(c1)\n\n");
    OptionSilent = true;
    EXPECT_EQ(printed(&I, nullptr), "Diagnosis: do_ab(c3)\n");
    // With neither source, only the label and the line end are printed.
    EXPECT_EQ(printed(nullptr, nullptr), "Diagnosis:\n");
    OptionSilent = silent;
    diagH.clear();
}

}  // namespace
