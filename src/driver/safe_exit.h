#pragma once
// The orderly end of the run, and the ends forced on it by its surroundings:
// memory that runs out and output that cannot be written. SafeExit, the
// orderly end, is declared in core so that every layer may call it.

#include "core/internal_error.h"

// Ends the run with status 2 after one line on the error stream, at once and
// without allocating: what was printed so far is kept. Installed as the
// handler of failed allocations, so that running out of memory anywhere in
// the run ends it the way a scanner that runs out of memory does.
[[noreturn]] void OutOfMemoryExit();

// Ends the run with status 2 after one line on the error stream when a write
// to standard output has failed (a full disk, a closed stream, a broken pipe
// with SIGPIPE ignored); a run must not go on answering into the void nor
// report success. Cheap: it looks at the stream's error state, so it may be
// called after every answer set.
void StopOnFailedOutput();

// Writes out what standard output still buffers. Returns `status`, or 2 after
// the message of StopOnFailedOutput when some write to standard output failed
// and `status` was 0; every exit of the run passes its status through here.
int StatusAfterOutput(int status);
