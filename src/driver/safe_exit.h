#pragma once
// The driver's part of the end of the run, and the ends forced on it by its
// surroundings: memory that runs out and output that cannot be written.
// SafeExit and EndRun, through which every layer ends the run, are core's
// (core/internal_error.h); the driver registers with them what an end must
// still do.

#include "core/internal_error.h"

// Registers the driver's part of every end with core: SafeExit settles a
// pending brave or cautious answer when its status is 0 (never with
// "-instantiate", which computes no answer set), waits for a line on
// standard input with "-wait" and frees the query; every end then passes its
// status through StatusAfterOutput.
void RegisterRunEnd();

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
