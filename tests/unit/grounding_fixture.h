#pragma once
// Grounding of program text for the grounder's tests: the text is parsed
// as a user file, grounded as the driver does it, and the printed
// instantiation (without banner) is the result. Predicate types only move
// forward and aggregate auxiliary predicates are made once per run, so each
// test uses predicate names of its own.
#include <memory>
#include <sstream>
#include <string>

#include "core/dependency_graph.h"
#include "core/gatom.h"
#include "driver/ground_listings.h"
#include "grounder/grounding.h"
#include "language_fixture.h"

namespace grounding_test {

class GroundingTest : public language_test::LanguageTest {
protected:
    // The ground program, the ground atoms and the options start as in a
    // run (every test does); a bound for the integers, no facts printed.
    void SetUp() override {
        LanguageTest::SetUp();
        MaxInteger = 20;
        OptionPrintFacts = false;
    }

    // A grounder whose tables are set up (`init`) on the parsed `text`,
    // without grounding: for tests of the decisions grounding rests on.
    void PrepareGrounder(std::string const& text) {
        std::string errors = Parse(text);
        ASSERT_EQ(parser_errors, 0) << errors;
        grounder = std::make_unique<GROUNDING>(nullptr, false);
        grounder->init();
    }

    void TearDown() override {
        if (grounder) grounder->cleanMemory();
        LanguageTest::TearDown();
    }

    // Parses `text` as a user file.
    void ParseProgram(std::string const& text) {
        std::string errors = Parse(text);
        EXPECT_EQ(parser_errors, 0) << errors;
        ParserStateInternal = true;
    }

    // Parses and grounds `text`; the result is what Ground answered.
    bool GroundProgram(std::string const& text, bool instantiate = true) {
        ParseProgram(text);
        return GroundParsed(instantiate);
    }

    // Grounds the program parsed so far.
    bool GroundParsed(bool instantiate = true) {
        std::vector<TCONSTRAINT<TLITERAL<ATOM>>> const none;
        DEPGRAPH<ATOM> graph(IDB, none, DEPGRAPH_PREDICATE_LEVEL | DEPGRAPH_SPECIAL_ORDERING);
        GROUNDING run(&graph, instantiate);
        run.init();
        error = false;
        return run.Ground(error);
    }

    // The instantiation as "-instantiate" prints it after the banner.
    static std::string Instantiation() {
        std::ostringstream out;
        PrintInstantiation(out);
        return out.str();
    }

    // Grounds `text` and answers the instantiation.
    std::string Instantiate(std::string const& text) {
        GroundProgram(text);
        return Instantiation();
    }

    bool error = false;
    std::unique_ptr<GROUNDING> grounder;  // the one PrepareGrounder set up
};

}  // namespace grounding_test
