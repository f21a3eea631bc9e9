#pragma once
// Errors in the user's input, found where the run cannot go on: the message
// goes on the standard error stream and the process ends at once, without
// settling a pending query answer (see core/internal_error.h for which exit
// to use when).
#include <string_view>

// Writes out standard output, then `message` as one line on the standard
// error stream, and ends the process with status 1.
[[noreturn]] void ExitOnUserError(std::string_view message);

// Ends the process with `status` after a user error whose message the
// caller has printed (EndRun, which writes out standard output).
[[noreturn]] void EndOnUserError(int status);
