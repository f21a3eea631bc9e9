#include "frontends/sql/statement_steps.h"

#include <utility>
#include <vector>

#include "language/parser_state.h"

namespace sql {

namespace {

struct Step {
    unsigned line;  // the scanner's line when the step was queued
    std::function<void()> run;
};

std::vector<Step> pending;  // the steps of the statement being parsed, in order

}  // namespace

void deferToStatementEnd(std::function<void()> step) { pending.push_back({parser_line, std::move(step)}); }

void runStatementSteps() {
    std::vector<Step> steps = std::move(pending);
    pending.clear();
    unsigned const scannerLine = parser_line;
    for (Step const& step : steps) {
        parser_line = step.line;
        step.run();
    }
    parser_line = scannerLine;
}

void dropStatementSteps() { pending.clear(); }

}  // namespace sql
