// The query: how a later one replaces an earlier one, and what each
// reasoning mode makes of it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <string>

#include "language/query.h"
#include "language_fixture.h"

namespace language_test {
namespace {

class QueryTest : public LanguageTest {
protected:
    // HandleQuery with its messages captured.
    static bool Handle(std::string& messages) {
        ::testing::internal::CaptureStderr();
        bool const result = HandleQuery();
        messages = ::testing::internal::GetCapturedStderr();
        return result;
    }

    // "#query" gets the arity of each query: each case runs in a process of its
    // own, with a predicate table of its own where the predicate is new.
    static void ExpectQueryRule(char const* query, int frontend, std::vector<std::string> const& constraints,
                                std::string const& rule) {
        ATOM::Predicates = PREDICATE_NAMES();
        EnterBuiltins();
        ParseOnly(query);
        OptionFrontend = frontend;
        bool const handled = HandleQuery();
        bool const ok = handled && Rules() == std::vector<std::string>{rule} && ConstraintBodies() == constraints &&
                        TypeOf("#query") == PREDICATE_NAMES::TYPE_IDB && !IsQueryGround;
        if (!ok) std::cerr << "got rules " << ::testing::PrintToString(Rules());
        std::_Exit(ok ? 0 : 1);
    }
};

// The second query replaces the first and is then reported as unsafe, because X occurs only under
// not; the notice on standard output prints the variable as _0.
TEST_F(QueryTest, ALaterQueryReplacesAnEarlierOne) {
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(Parse("qu_a?\nnot qu_b(X)?\n"), "t.lp: line 2: Query is not safe.\n");
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Query not qu_b(_0) replaces qu_a.\n");
    ASSERT_TRUE(Query);
    EXPECT_EQ(Text(*Query), "not qu_b(_0)");

    // Builds "X0, X1, ..., X60", which holds 61 distinct variables, one more than the parser
    // accepts in a query.
    std::string sixtyOne = "X0";
    for (int i = 1; i < 61; ++i) sixtyOne += ", X" + std::to_string(i);
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(Parse("qu_c(" + sixtyOne + ")?\n"), "t.lp: line 1: Query contains too many variables.\n");
    ::testing::internal::GetCapturedStdout();
    // A refused query does not replace the kept one, so Query still holds the single literal not
    // qu_b(_0).
    EXPECT_EQ(Query->size(), 1u);
    // Parsing queries adds neither rules nor constraints; only HandleQuery turns a query into
    // them.
    EXPECT_TRUE(IDB.empty());
    EXPECT_TRUE(Constraints.empty());
}

TEST_F(QueryTest, AggregatesAreRefusedInQueries) {
    ::testing::internal::CaptureStdout();
    // The first query stands, and the second, which holds an aggregate, is refused with one parser
    // error and no replacement notice.
    EXPECT_EQ(Parse("qu_d?\nqu_d, #count{X : qu_e(X)} > 1?\n"), "t.lp: line 2: Aggregates are not allowed in queries.\n");
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(Text(*Query), "qu_d");
    EXPECT_EQ(parser_errors, 1);
}

// Per the table, mode 1 adds one constraint per literal with its sign flipped, mode 2 adds one
// constraint with the whole query as its body, and mode 0 without a query succeeds while modes 1
// and 2 refuse to run.
TEST_F(QueryTest, GroundQueriesBecomeConstraints) {
    struct Case {
        char const* query;  // "" for none
        int frontend;
        bool result;
        std::vector<std::string> constraints;
        char const* messages;
    } const cases[] = {
        {"qu_f?", 1, true, {"not qu_f"}, ""},
        {"qu_f?", 2, true, {"qu_f"}, ""},
        {"qu_f, not qu_g?", 0, true, {"not qu_f", "qu_g"}, ""},
        {"qu_f, not qu_g?", 2, true, {"qu_f, not qu_g"}, ""},
        {"", 0, true, {}, ""},
        {"", 1, false, {}, "No query supplied. Cannot continue.\n"},
        {"", 2, false, {}, "No query supplied. Cannot continue.\n"},
        {"qu_h(X)?", 0, false, {}, "Non-ground queries are only supported with brave and cautious reasoning.\n"},
    };
    for (Case const& c : cases) {
        // The cases share the fixture's globals, so the query and constraints of the previous case
        // are cleared first.
        Query.reset();
        Constraints.clear();
        // An empty text skips parsing and leaves Query null.
        if (*c.query) Parse(c.query);
        OptionFrontend = c.frontend;
        std::string messages;
        EXPECT_EQ(Handle(messages), c.result) << c.query << " mode " << c.frontend;
        EXPECT_EQ(messages, c.messages) << c.query << " mode " << c.frontend;
        EXPECT_EQ(ConstraintBodies(), c.constraints) << c.query << " mode " << c.frontend;
        for (auto const& constraint : Constraints) EXPECT_TRUE(constraint.fromQuery);
        // X is the only variable in the table, so a query is expected to be ground exactly when
        // its text has no 'X'; the empty query counts as ground.
        EXPECT_EQ(IsQueryGround, std::string(c.query).find('X') == std::string::npos) << c.query;
        EXPECT_TRUE(IDB.empty());
    }
}

TEST_F(QueryTest, NonGroundQueriesDefineTheQueryPredicate) {
    // A non-ground query becomes a rule whose head #query takes the query's variables, while its
    // ground literal qu_f still yields the mode 1 constraint "not qu_f".
    EXPECT_EXIT(ExpectQueryRule("qu_i(X), qu_f?", 1, {"not qu_f"}, "#query(_0) :- qu_i(_0), qu_f"),
                ::testing::ExitedWithCode(0), "");
    // The anonymous variable also becomes an argument of #query, so the arity here is 2 against 1
    // above, which is why each case needs a table of its own.
    EXPECT_EXIT(ExpectQueryRule("qu_j(X, _)?", 2, {}, "#query(_0,_1) :- qu_j(_0,_1)"), ::testing::ExitedWithCode(0),
                "");
}

}  // namespace
}  // namespace language_test
