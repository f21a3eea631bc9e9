#pragma once
// How a run ends. Every layer ends the process through one of the routines
// below and nowhere else (no std::exit, exit or abort of its own), so that
// the end has one owner: the driver registers what an end must still do
// (SetRunEnd), and no layer below it refers to driver code.
//
// Which exit when:
// - A broken internal invariant, a fault of this program and never of the
//   input: InternalError(tag). Status 99 at once; nothing is settled or
//   freed, only what standard output holds is written out.
// - An error in the user's input or options, found where the run cannot go
//   on: ExitOnUserError(message) for a one-line message, or the message
//   printed by the caller followed by EndOnUserError(status)
//   (core/user_error.h). Status 1 (the SQL front-end ends with its own
//   statuses 1 to 9); no pending query answer is printed and "-wait" has no
//   effect.
// - The end of the run: SafeExit(status). It settles a pending brave or
//   cautious answer (status 0 only) and honours "-wait" first. The driver,
//   the rewriting passes, the planning front-end and the search heuristics
//   also refuse their input this way, with status 1.
// - A run that needs nothing settled at its end ("--depgraph", the return
//   from the run itself): EndRun(status).
// - Memory that runs out, and standard output that cannot be written: the
//   driver's own exits with status 2 (driver/safe_exit.h). A scanner that
//   cannot read its input ends through its fatal-error routine, status 2.
// - SIGINT and SIGTERM: the driver's output layer (driver/line_output.h)
//   writes out the whole lines held back and ends by the signal.
// Every end but InternalError passes its status through the driver's check
// of standard output, which turns a status 0 into 2 when a write failed.

// Reports a broken internal invariant, named by a short tag, and ends the
// process with status 99. No clean-up runs. Never the answer to bad input.
[[noreturn]] void InternalError(char const* tag);

// What the driver adds to an end, registered once before the run starts.
// Without it (unit tests, fuzzing harnesses), an end only writes out
// standard output and ends the process with its status.
struct RUN_END {
    // SafeExit only, first: settles what the run still owes its user and
    // returns the status to end with (a front-end may find that its answer
    // failed).
    int (*settle)(int status) = nullptr;
    // Every end but InternalError: writes out standard output and returns
    // the status to end with. May leave by an exception instead, so that a
    // harness gets control back.
    int (*finish)(int status) = nullptr;
};
void SetRunEnd(RUN_END end);

// The orderly end of the run: `settle`, then EndRun. Never returns.
[[noreturn]] void SafeExit(int status);

// Ends the process with `status` after `finish`. Never returns.
[[noreturn]] void EndRun(int status);
