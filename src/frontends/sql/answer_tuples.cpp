/*
 * Prints the answer predicate's tuples as tab-separated lines and decides how an SQL run ends. One
 * flag ties the hooks together: SQLCallback sets it, SQLModelCallback prints only while it is
 * unset, and SQLEndStatus turns a run that would succeed but never printed into a failure.
 * SQLCallbackAfterGrounding refuses a program whose answer atoms grounding left undefined, and
 * ResetSQLAnswers clears the flag.
 */
#include "frontends/sql/answer_tuples.h"

#include <iostream>
#include <sstream>

#include "core/atom.h"
#include "core/program.h"
#include "frontends/sql/sql_errors.h"
#include "frontends/sql/translation.h"

namespace {

bool answered = false;  // the tuples of an answer set were printed

}  // namespace

void ResetSQLAnswers() { answered = false; }

void SQLCallback(INTERPRET const* interpretation) {
    // Set before anything is printed, so an answer set with no answer tuples still counts as
    // answered and SQLEndStatus does not report a missing answer set.
    answered = true;
    std::string const& answerPredicate = sql::SQL_Interesting_Predicate;
    for (ATOMSET const& atoms : interpretation->positive) {
        for (ATOM const& atom : atoms) {
            // Each atom set holds atoms of one predicate, so a first atom with another name means
            // the whole set can be skipped.
            if (answerPredicate != atom.getName()) break;  // one predicate per set
            if (TERMS const* arguments = atom.getParams()) {
                for (TERM const& argument : *arguments) {
                    std::ostringstream text;
                    argument.printTo(text);
                    std::cout << text.str();
                    // Short texts take two tabs, so that columns line up.
                    if (argument.isInteger() || text.str().size() <= 7) std::cout << '\t';
                    std::cout << '\t';
                }
            }
            std::cout << std::endl;
        }
    }
}

void SQLCallbackAfterGrounding() {
    for (ATOMSET const& atoms : I.undefined) {
        // Only the first atom's name is checked, on the same one-predicate-per-set rule; an empty
        // set cannot hold answer atoms.
        if (atoms.empty() || sql::SQL_Interesting_Predicate != atoms.begin()->getName()) continue;
        std::cerr << "Error: Answers that depend on disjunctive or unstratified rules are not supported yet.\n";
        SQLExit(4);
    }
}

bool SQLModelCallback(MODEL_GENERATOR*, INTERPRET const* interpretation, GINTERPRET const*) {
    if (!answered) SQLCallback(interpretation);
    // False ends the search after this first answer set, because the tuples printed are the same
    // for every answer set.
    return false;
}

int SQLEndStatus(int status) {
    if (status != 0 || answered) return status;
    // Flushed first so that tuples already printed appear before the error message when both
    // streams share a terminal.
    std::cout.flush();
    std::cerr << "Error: The program has no answer set." << std::endl;
    return 1;
}
