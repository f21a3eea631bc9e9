// The printing of answer sets, costs and query answers, and the model
// callbacks of the three core reasoning modes.
#include <gtest/gtest.h>

#include <sstream>

#include "core/program.h"
#include "driver/model_output.h"
#include "driver/query_answers.h"
#include "generator_fixture.h"
#include "language/parser_state.h"

namespace {

// The facts table and the output options, set for one test and restored.
class OUTPUT_STATE {
public:
    // Moves the global facts table aside and starts the test with an empty one, saves both option
    // flags, and clears both predicate filters so nothing inserted by an earlier test filters this
    // one's output.
    OUTPUT_STATE() : facts_(std::move(EDB)), printFacts_(OptionPrintFacts), silent_(OptionSilent) {
        EDB = VATOMSET();
        PredFilter.clear();
        PredPFilter.clear();
    }
    // Puts the saved facts and flags back and clears the filters again, so names a test inserted
    // into PredFilter or PredPFilter stay out of later tests.
    ~OUTPUT_STATE() {
        EDB = std::move(facts_);
        OptionPrintFacts = printFacts_;
        OptionSilent = silent_;
        PredFilter.clear();
        PredPFilter.clear();
    }

private:
    VATOMSET facts_;
    bool printFacts_, silent_;
};

// An empty argument list passes null, so the atom has no arguments and prints bare, as
// "mo_derived" does below; the predicate type is left unknown.
ATOM atom(char const* name, std::vector<TERM> args = {}) {
    return ATOM(name, args.empty() ? nullptr : &args, PREDICATE_NAMES::TYPE_UNKNOWN);
}

// Prints into a string stream so a test can compare the whole answer set text at once.
std::string printed(INTERPRET const* I, GINTERPRET const* model) {
    std::ostringstream out;
    printModel(out, I, model);
    return out.str();
}

// Expected order: EDB facts when OptionPrintFacts is set, then the positive atoms of I, then
// ground atoms whose value counts as true; a null interpretation and model print only the braces.
TEST(ModelOutput, FactsInterpretationThenModelAtoms) {
    OUTPUT_STATE state;
    EDB.add(atom("mo_fact", {TERM::integer(1)}));
    INTERPRET I;
    I.positive.add(atom("#mo_hidden"));  // hidden: no separator before the next atom
    I.positive.add(atom("mo_derived"));
    GATOM g(atom("mo_ground", {TERM::constant("b")}));
    GATOM off(atom("mo_off"));
    // Sizes are set only after every GATOM of the test exists, so the model built next has a slot
    // for each index.
    GATOMSET::SIZE = GINTERPRET::SIZE = GATOM::count();
    GINTERPRET model;
    // TV_TRUE_FROM_MBT counts as true and is printed, unlike TV_MUST_BE_TRUE on the next atom.
    model.values[g.index] = TV_TRUE_FROM_MBT;
    model.values[off.index] = TV_MUST_BE_TRUE;  // not true: left out
    OptionPrintFacts = true;
    EXPECT_EQ(printed(&I, &model), "{mo_fact(1), mo_derived, mo_ground(b)}");
    OptionPrintFacts = false;
    EXPECT_EQ(printed(&I, &model), "{mo_derived, mo_ground(b)}");
    EXPECT_EQ(printed(nullptr, nullptr), "{}");
}

// An answer set whose text is far longer than the pieces it is written in:
// the facts' text alone, and the model's atoms after it, come out whole and
// in order, the second time as the first.
TEST(ModelOutput, LongAnswerSetComesOutWholeAndInOrder) {
    OUTPUT_STATE state;
    std::string expected = "{";
    // 9000 facts; the expected text puts ", " before every fact but the first, matching the
    // separator the printer writes.
    for (int i = 0; i < 9000; ++i) {
        EDB.add(atom("mo_long_fact", {TERM::integer(i)}));
        expected += (i == 0 ? "" : ", ") + std::string("mo_long_fact(") + std::to_string(i) + ")";
    }
    // Set in the predicate's order, and then by number.
    std::vector<GATOM> ground;
    for (int i = 0; i < 9000; ++i) ground.emplace_back(atom("mo_long_ground", {TERM::integer(i)}));
    GATOMSET::SIZE = GINTERPRET::SIZE = GATOM::count();
    GINTERPRET model;
    // Only even positions are made true, so exactly the 4500 atoms mo_long_ground(0), (2), …
    // (8998) follow the facts in the expected text.
    for (std::size_t i = 0; i < ground.size(); i += 2) {
        model.values[ground[i].index] = TV_TRUE_FROM_UNDEFINED;
        expected += ", mo_long_ground(" + std::to_string(i) + ")";
    }
    expected += "}";
    OptionPrintFacts = true;
    INTERPRET I;
    std::string first = printed(&I, &model);
    EXPECT_EQ(first, expected);
    // A second print of the same model must give identical text, so printing leaves no state
    // behind that changes the next call.
    EXPECT_EQ(printed(&I, &model), first);
}

// PredFilter admits "mof" together with its true negation "-mof", while PredPFilter admits only
// the positive "mof"; "mog" is excluded under both.
TEST(ModelOutput, FiltersAdmitPredicatesAndTrueNegation) {
    OUTPUT_STATE state;
    INTERPRET I;
    I.positive.add(atom("mof", {TERM::constant("a")}));
    I.positive.add(atom("-mof", {TERM::constant("b")}));
    I.positive.add(atom("mog"));
    // Static so the pointer stored in the filter sets stays valid; the fixture's destructor clears
    // the sets.
    static char name[] = "mof";
    PredFilter.insert(name);
    EXPECT_EQ(printed(&I, nullptr), "{mof(a), -mof(b)}");
    PredFilter.clear();
    PredPFilter.insert(name);
    EXPECT_EQ(printed(&I, nullptr), "{mof(a)}");
}

// The expected text pairs each weight with its level, the first entry as level 1; 2500 prints as
// 2.500, 2050 as 2.050, 2000 as 2, zero as 0, and an empty cost as "<0>".
TEST(ModelOutput, WeightsAndCostLines) {
    std::ostringstream out;
    COST cost(2);
    cost[0] = 2500;
    printCostLine(out, cost);
    printCostLine(out, COST());
    cost[0] = 2050;
    cost[1] = 2000;
    printCostLine(out, cost);
    EXPECT_EQ(out.str(),
              "Cost ([Weight:Level]): <[2.500:1],[0:2]>\n"
              "Cost ([Weight:Level]): <0>\n"
              "Cost ([Weight:Level]): <[2.050:1],[2:2]>\n");
}

// Captures standard output for the callbacks, which print there.
class CAPTURE {
public:
    // buffer_ is declared before old_, so it is built before its buffer is handed to std::cout in
    // old_'s initializer; the destructor gives cout its old buffer back.
    CAPTURE() : old_(std::cout.rdbuf(buffer_.rdbuf())) {}
    ~CAPTURE() { std::cout.rdbuf(old_); }
    std::string text() const { return buffer_.str(); }

private:
    std::ostringstream buffer_;
    std::streambuf* old_;
};

// The program has four answer sets from two independent choices; asking for two stops the run
// after two are computed and printed.
TEST(ModelCallbacks, DatalogCountsAndStopsAfterTheNumberAsked) {
    OUTPUT_STATE state;
    OptionSilent = false;
    GENERATOR_FIXTURE program("cb");
    program.program("a :- not b. b :- not a. c :- not d. d :- not c");
    unsigned const two = 2;
    auto generator = program.generator(MODEL_GENERATOR::GUS | MODEL_GENERATOR::MODEL_CHECK, DatalogCallback, two);
    CAPTURE capture;
    generator->run();
    EXPECT_EQ(generator->answerSetsPrinted, 2u);
    EXPECT_EQ(generator->answerSetsComputed, 2u);
    std::string out = capture.text();
    // Two answer sets, an empty line between them.
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 3);
    EXPECT_NE(out.find("}\n\n{"), std::string::npos);
}

// OptionSilent keeps the run itself quiet; the callback is then called by hand with the stored
// best model to check the text it prints.
TEST(ModelCallbacks, DatalogUnderWeakConstraints) {
    OUTPUT_STATE state;
    OptionSilent = true;
    GENERATOR_FIXTURE program("cbw");
    program.program("a v b");
    program.weak("a", 2500, 1);
    program.weak("b", 1000, 2);
    auto generator = program.generator(MODEL_GENERATOR::GUS | MODEL_GENERATOR::MODEL_CHECK, DatalogCallback);
    generator->run();
    ASSERT_TRUE(generator->bestModel);
    generator->acceptEqualCost = true;
    CAPTURE capture;
    DatalogCallback(generator.get(), nullptr, generator->bestModel.get());
    EXPECT_EQ(capture.text(), "Best model: {cbw_a}\nCost ([Weight:Level]): <[2.500:1],[0:2]>\n");
}

// Brave and cautious reasoning with a non-ground query: `QueryI` collects
// the "#query" atoms true in some, or in every, answer set.
TEST(ModelCallbacks, NonGroundQueriesCollectAnswers) {
    // IsQueryGround is saved here and put back at the end of the test.
    OUTPUT_STATE state;
    bool ground = IsQueryGround;
    IsQueryGround = false;
    GENERATOR_FIXTURE program("cbq");
    GATOM q1(atom("#query", {TERM::constant("cbq1")}));
    GATOM q2(atom("#query", {TERM::constant("cbq2")}));
    GATOM other(atom("cbq_other"));
    GATOMSET::SIZE = GINTERPRET::SIZE = GATOM::count();
    program.generator();  // sizes follow the table
    auto generator = program.generator();
    GINTERPRET first, second;
    first.values[q1.index] = first.values[q2.index] = first.values[other.index] = TV_TRUE_FROM_UNDEFINED;
    second.values[q2.index] = TV_TRUE_FROM_UNDEFINED;

    // answerSetsComputed of 1 makes the call take the first answer set's "#query" atoms (cbq1,
    // cbq2, not cbq_other); the call at 2 keeps only those also in the second, leaving cbq2.
    generator->answerSetsComputed = 1;
    EXPECT_TRUE(CautiousCallback(generator.get(), nullptr, &first));
    generator->answerSetsComputed = 2;
    EXPECT_TRUE(CautiousCallback(generator.get(), nullptr, &second));
    std::ostringstream cautious;
    INTERPRET I;
    printQueryI(cautious, I, QueryI);
    EXPECT_EQ(cautious.str(), "cbq2\n");
    // An answer set without any remaining answer ends the search.
    GINTERPRET none;
    generator->answerSetsComputed = 3;
    // With no "#query" atom true, the cautious answers become empty and the callback returns
    // false.
    EXPECT_FALSE(CautiousCallback(generator.get(), nullptr, &none));

    // Back at 1, brave reasoning starts over from the second answer set's cbq2; the empty answer
    // set at 2 adds nothing but the callback still returns true.
    generator->answerSetsComputed = 1;
    EXPECT_TRUE(BraveCallback(generator.get(), nullptr, &second));
    generator->answerSetsComputed = 2;
    EXPECT_TRUE(BraveCallback(generator.get(), nullptr, &none));
    std::ostringstream brave;
    // The test expects printQueryI to print I's own "#query" atom cbq0 before the collected cbq2.
    I.positive.add(atom("#query", {TERM::constant("cbq0")}));
    printQueryI(brave, I, QueryI);
    EXPECT_EQ(brave.str(), "cbq0\ncbq2\n");
    IsQueryGround = ground;
    // Cleared so no collected answers reach a later test.
    QueryI = nullptr;
}

// The conjunction is "cbg_a, not cbg_b": the second argument true marks the negated literal, as
// the expected text shows.
TEST(ModelCallbacks, GroundQueryIsAnsweredByTheFirstAnswerSet) {
    OUTPUT_STATE state;
    OptionSilent = false;
    bool ground = IsQueryGround;
    IsQueryGround = true;
    Query = std::make_unique<TCONJUNCTION<TLITERAL<ATOM>>>();
    Query->add(TLITERAL<ATOM>(atom("cbg_a"), false));
    Query->add(TLITERAL<ATOM>(atom("cbg_b"), true));
    GATOM a(atom("cbg_a"));
    GATOMSET::SIZE = GINTERPRET::SIZE = GATOM::count();
    GINTERPRET model;
    model.values[a.index] = TV_TRUE_FROM_UNDEFINED;
    {
        CAPTURE capture;
        // Both callbacks run without a generator; each returns false, and the brave text ends with
        // an empty line while the cautious text does not.
        EXPECT_FALSE(BraveCallback(nullptr, nullptr, &model));
        EXPECT_EQ(capture.text(), "cbg_a, not cbg_b is bravely true, evidenced by {cbg_a}\n\n");
    }
    {
        CAPTURE capture;
        EXPECT_FALSE(CautiousCallback(nullptr, nullptr, &model));
        EXPECT_EQ(capture.text(), "cbg_a, not cbg_b is cautiously false, evidenced by {cbg_a}\n");
    }
    // Answering the ground query sets QueryAnswered, which is reset with the query so later tests
    // start unanswered.
    EXPECT_TRUE(QueryAnswered);
    QueryAnswered = false;
    Query.reset();
    IsQueryGround = ground;
}

}  // namespace
