#pragma once
// Errors in the user's input found by the core data model: the message goes
// on the standard error stream as one line and the process ends at once with
// status 1 (standard output is flushed first).
#include <string_view>

[[noreturn]] void ExitOnUserError(std::string_view message);
