#pragma once
// Errors in the user's input found by the core data model: the message goes
// on the standard error stream as one line and the process ends at once with
// status 1 (standard output is flushed first).
#include <string_view>

[[noreturn]] void ExitOnUserError(std::string_view message);

// Ends the process with `status` after a user error; every reader that
// refuses its input at once ends this way. When `UserErrorHook` is set it is
// called first and may leave by an exception (a fuzzing harness gets control
// back that way); the program itself never sets it.
[[noreturn]] void EndOnUserError(int status);
extern void (*UserErrorHook)(int status);
