// Every test of a unit binary starts from the state a run starts from, so
// that the tests pass in any order within one process: nothing one test
// interned, parsed, grounded or set is seen by the next.
#include <gtest/gtest.h>

#include "driver/run_state.h"

namespace {

class FRESH_RUN_STATE : public ::testing::EmptyTestEventListener {
    void OnTestStart(::testing::TestInfo const&) override { ResetRunState(); }
};

// Registered before main runs; gtest owns the listener.
bool const registered = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new FRESH_RUN_STATE);
    return true;
}();

}  // namespace
