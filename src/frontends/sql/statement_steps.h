#pragma once
// The translation steps of the statement being parsed wait for its ";".
// The parser reduces with one token of lookahead, and some of its
// reductions happen before a later token of the statement turns out to be
// wrong; translating at once would let a refusal of a half-read statement
// hide its syntax error. So every grammar action that translates queues a
// step here, and the steps of a statement run, in the order they were
// queued, once the statement has parsed.
#include <functional>

namespace sql {

// Queues `step` to run when the current statement has parsed. The step sees
// `parser_line` as it is now, so its messages name the line they would have
// named at once.
void deferToStatementEnd(std::function<void()> step);

// The statement has parsed: runs its queued steps in order, each with the
// line it was queued at, and leaves the queue empty. `parser_line` is the
// scanner's again afterwards.
void runStatementSteps();

// The statement did not parse (or the translation state is reset): its
// queued steps are dropped unrun.
void dropStatementSteps();

}  // namespace sql
