/*
 * Writes planning constraints as core-language text and parses that text with `parseStringStream`;
 * a parse failure raises `InternalError`. `constrainNumberOfActions` projects every action atom
 * onto one padded predicate and bounds the count per time point. `processNoConc` forbids any two
 * distinct action atoms at the same time point.
 */
#include "frontends/planning/concurrency_limits.h"

#include <sstream>
#include <string>

#include "core/internal_error.h"
#include "core/options.h"
#include "frontends/planning/plan_tables.h"
#include "language/parse_error.h"

namespace {

// The stored arity includes the trailing time argument T.
unsigned parameterCount(unsigned action) { return actions.arities[action] - 1; }

}  // namespace

void constrainNumberOfActions() {
    std::ostringstream text;
    for (unsigned a = 0; a < actions.size(); ++a) {
        unsigned const n = parameterCount(a);
        text << "$proj_action(" << actions.getName(a) << ",";
        // This pads up to `maxActionArity` with 0 so every projection has the same arity. For
        // example, with `maxActionArity` 3, `move(X1,T)` yields `$proj_action(move,X1,0,0,T)`.
        for (unsigned j = 1; j <= maxActionArity; ++j) {
            if (j <= n) text << "X" << j << ",";
            else text << "0,";
        }
        text << "T) :- " << actions.getName(a) << "(";
        for (unsigned k = 1; k <= n; ++k) text << "X" << k << ",";
        text << "T).\n";
    }
    // The constraint rejects any time point of `$actiontime` whose action count is below
    // `minActions`, or above `maxActions` when that is nonzero. A `maxActions` of 0 means no upper
    // bound.
    text << ":-$actiontime(T), not " << minActions << " <= #count{A";
    for (unsigned i = 1; i <= maxActionArity; ++i) text << ",X" << i;
    text << ":$proj_action(A";
    for (unsigned i = 1; i <= maxActionArity; ++i) text << ",X" << i;
    text << ",T)}";
    if (maxActions != 0) text << "<= " << maxActions;
    text << ".\n";
    if (!parseStringStream(text)) InternalError("constrainNumberOfActions");
}

void processNoConc() {
    for (unsigned a = 0; a < actions.size(); ++a) {
        unsigned const m = actions.arities[a];
        // Two copies of the action's atom over distinct variables: even
        // numbers in the first, odd ones in the second.
        std::ostringstream first, second;
        first << actions.getName(a) << "(";
        second << actions.getName(a) << "(";
        // With m = 3 the two copies are a(X4,X2,T) and a(X3,X1,T).
        for (unsigned d = 2 * m - 2; d >= 2; d -= 2) {
            first << "X" << d << ",";
            second << "X" << d - 1 << ",";
        }
        first << "T)";
        second << "T)";
        std::ostringstream text;
        for (unsigned d = 2 * m - 2; d >= 2; d -= 2)
            text << ":- " << first.str() << ", " << second.str() << ", X" << d << "!= X" << d - 1 << ".\n";
        for (unsigned b = a + 1; b < actions.size(); ++b) {
            unsigned const k = actions.arities[b];
            text << ":- " << first.str() << ", " << actions.getName(b) << "(";
            // This numbers b's k - 1 parameters from 2m+k-3 down to 2m-1, above every variable of
            // the first copy. For example, m = 3 and k = 3 gives X6 and X5. Only later actions b
            // are paired, so each pair of actions is constrained once.
            for (unsigned i = 2 * m + k - 3; i >= 2 * m - 1 && i > 0; --i) text << "X" << i << ", ";
            text << "T).\n";
        }
        if (!parseStringStream(text)) InternalError("processNoConc");
    }
}
