#include "driver/safe_exit.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "core/options.h"
#include "core/program.h"
#include "driver/driver_settings.h"
#include "driver/model_output.h"
#include "driver/query_answers.h"
#include "frontends/sql/answer_tuples.h"
#include "language/parser_state.h"

namespace {

// No answer set showed the contrary of the query, so the run's silence is
// the answer: a ground query is bravely false or cautiously true, and a
// non-ground one has the tuples collected so far, or none.
void printPendingAnswer() {
    if (!Query) return;  // the query handler refuses brave and cautious runs without one
    if (IsQueryGround) {
        std::cout << *Query << (OptionFrontend == FRONTEND_BRAVE ? " is bravely false." : " is cautiously true.")
                  << '\n';
    } else if (QueryI) {
        printQueryI(std::cout, I, QueryI);
    } else {
        std::cout << "No stable model found.\n";
    }
}

bool outputFailed() { return std::ferror(stdout) || std::cout.fail(); }

// Writes out what standard output buffers; the error number of a failed
// write, or 0.
int flushStandardOutput() {
    errno = 0;
    // The buffer itself, even when the stream has failed already: its own
    // failure tells the reason again.
    if (std::cout.rdbuf()->pubsync() != 0) std::cout.setstate(std::ios::badbit);
    int reason = errno;
    if (std::fflush(stdout) != 0) reason = errno;
    return reason;
}

// The message of a failed write, with its reason when one is known.
void reportFailedOutput(int reason) {
    std::fputs("Error: writing standard output failed", stderr);
    if (reason != 0) {
        std::fputs(": ", stderr);
        std::fputs(std::strerror(reason), stderr);
    }
    std::fputs(".\n", stderr);
}

// What SafeExit does before the process ends; the status to end with.
int settleRun(int status) {
    // "-instantiate" stops before any search, so the silence of the search
    // tells nothing about the query.
    bool pending = status == 0 && (OptionFrontend == FRONTEND_BRAVE || OptionFrontend == FRONTEND_CAUTIOUS) &&
                   !QueryAnswered && !instantiateOnly;
    if (pending) printPendingAnswer();
    // "-instantiate" stops before answering.
    if (OptionFrontend == FRONTEND_SQL && !instantiateOnly) status = SQLEndStatus(status);
    if (OptionWait) {
        std::cout << '\n' << std::flush;
        char line[1024];  // one line of at most 1023 characters; end of input ends the wait as well
        if (!std::fgets(line, sizeof line, stdin)) std::clearerr(stdin);
    }
    Query.reset();
    return status;
}

}  // namespace

void RegisterRunEnd() {
    RUN_END end;
    end.settle = settleRun;
    end.finish = StatusAfterOutput;
    SetRunEnd(end);
}

[[noreturn]] void OutOfMemoryExit() {
    std::cout.flush();  // writes out what it holds; allocates nothing
    std::fflush(stdout);
    std::fputs("Error: out of memory.\n", stderr);
    std::fflush(stderr);
    std::_Exit(2);
}

void StopOnFailedOutput() {
    if (!outputFailed()) return;
    int failedWrite = errno;  // most likely the reason, unless the flush below tells it afresh
    int reason = flushStandardOutput();
    reportFailedOutput(reason != 0 ? reason : failedWrite);
    std::fflush(stderr);
    std::_Exit(2);
}

int StatusAfterOutput(int status) {
    int reason = flushStandardOutput();
    if (!outputFailed()) return status;
    if (status != 0) return status;  // the run has failed already, and says why
    reportFailedOutput(reason);
    return 2;
}
