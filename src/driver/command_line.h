#pragma once
// The option loop: reads the command line into the option variables and the
// driver's settings.
#include <optional>

// Sets `WhoAmI` to argv[0] and reads every later argument from left to
// right: one that does not begin with "-" counts in `fileCount`, every other
// is an option of the option table. "-h", "-help" and "-license" print the
// banner and their text on standard output and end the loop with status 0;
// an unrecognised option prints the banner, the short usage on the error
// stream, and ends it with -1 (exit status 255). The arguments after an end
// are not read. Returns the status that ends the run, or nothing when the
// run goes on. Never exits the process itself.
std::optional<int> ReadCommandLine(int argc, char** argv);
