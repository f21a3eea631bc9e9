#pragma once
// The two ways any layer may end the process: a broken invariant, and the
// orderly end of the run. Declared here so that code below the driver can
// stop the run without depending on it.

// Reports a broken internal invariant, named by a short tag, and ends the
// process with status 99. No clean-up runs. Never the answer to bad input.
[[noreturn]] void InternalError(char const* tag);

// Settles a pending brave or cautious answer when `status` is 0 (never
// with "-instantiate", which computes no answer set), waits for a
// line on standard input with "-wait", frees the query and ends the process
// with `status`, or with 2 when standard output could not be written (see
// StatusAfterOutput in driver/safe_exit.h). Never returns. Defined by the
// driver, which owns the run's end.
[[noreturn]] void SafeExit(int status);
