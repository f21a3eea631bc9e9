#include "driver/safe_exit.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "core/options.h"
#include "core/program.h"
#include "driver/driver_settings.h"
#include "driver/model_output.h"
#include "driver/query_answers.h"
#include "language/parser_state.h"

namespace {

// No answer set showed the contrary of the query, so the run's silence is
// the answer: a ground query is bravely false or cautiously true, and a
// non-ground one has the tuples collected so far, or none.
void printPendingAnswer() {
    if (!Query) return;  // the query handler refuses brave and cautious runs without one
    if (IsQueryGround) {
        std::cout << *Query << (OptionFrontend == 1 ? " is bravely false." : " is cautiously true.") << '\n';
    } else if (QueryI) {
        printQueryI(std::cout, I, QueryI);
    } else {
        std::cout << "No stable model found.\n";
    }
}

}  // namespace

[[noreturn]] void SafeExit(int status) {
    // "-instantiate" stops before any search, so the silence of the search
    // tells nothing about the query.
    bool pending = status == 0 && (OptionFrontend == 1 || OptionFrontend == 2) && !QueryAnswered && !instantiateOnly;
    if (pending) printPendingAnswer();
    if (OptionWait) {
        std::cout << '\n' << std::flush;
        char line[1024];  // one line of at most 1023 characters; end of input ends the wait as well
        if (!std::fgets(line, sizeof line, stdin)) std::clearerr(stdin);
    }
    Query.reset();
    std::exit(status);
}
