// The exit routine's pending brave or cautious answer. Each case ends the
// process, so each runs as a death test with standard output sent to the
// error stream, where the death test reads it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>

#include "core/atom.h"
#include "core/literal.h"
#include "core/options.h"
#include "core/program.h"
#include "driver/query_answers.h"
#include "driver/safe_exit.h"
#include "language/parser_state.h"

namespace {

// Query "a, not b" (or no query); the rest of the state as given.
[[noreturn]] void exitWith(int status, int frontend, bool withQuery, bool ground, bool answered) {
    dup2(2, 1);
    OptionFrontend = frontend;
    IsQueryGround = ground;
    QueryAnswered = answered;
    if (withQuery) {
        Query = std::make_unique<TCONJUNCTION<TLITERAL<ATOM>>>();
        Query->add(TLITERAL<ATOM>(ATOM("b", nullptr, PREDICATE_NAMES::TYPE_UNKNOWN), true));
        Query->add(TLITERAL<ATOM>(ATOM("a", nullptr, PREDICATE_NAMES::TYPE_UNKNOWN), false));
    }
    RegisterRunEnd();
    SafeExit(status);
}

TEST(SafeExitDeathTest, GroundQueryIsAnsweredByTheAbsenceOfCounterexamples) {
    EXPECT_EXIT(exitWith(0, 1, true, true, false), testing::ExitedWithCode(0), "^a, not b is bravely false\\.\n$");
    EXPECT_EXIT(exitWith(0, 2, true, true, false), testing::ExitedWithCode(0), "^a, not b is cautiously true\\.\n$");
}

TEST(SafeExitDeathTest, NonGroundQueryWithoutAnswerSet) {
    EXPECT_EXIT(exitWith(0, 2, true, false, false), testing::ExitedWithCode(0), "^No stable model found\\.\n$");
}

TEST(SafeExitDeathTest, NothingPendingPrintsNothing) {
    struct Case {
        int status, frontend;
        bool withQuery, answered;
    };
    for (Case c : {Case{1, 1, true, false},    // an error run says nothing about the query
                   Case{0, 1, true, true},     // a callback already answered
                   Case{0, 0, true, false},    // not a query mode
                   Case{0, 3, true, false},    // a front-end
                   Case{0, 2, false, false}})  // no query at all
        EXPECT_EXIT(exitWith(c.status, c.frontend, c.withQuery, true, c.answered),
                    testing::ExitedWithCode(c.status), "^$");
}

}  // namespace
