#pragma once
// The orderly end of the run.

// Settles a pending brave or cautious answer when `status` is 0 (never
// with "-instantiate", which computes no answer set), waits for a
// line on standard input with "-wait", frees the query and ends the process
// with `status`. Never returns.
[[noreturn]] void SafeExit(int status);
