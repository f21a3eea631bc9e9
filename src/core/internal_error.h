#pragma once

// Reports a broken internal invariant, named by a short tag, and ends the
// process with status 99. No clean-up runs. Never the answer to bad input.
[[noreturn]] void InternalError(char const* tag);
