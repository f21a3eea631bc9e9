#pragma once
// Reading the user's input: every named file in command-line order, then
// standard input with "--".

// Reads each argument after argv[0] that does not begin with "-" as an input
// file, with the parser its name selects, and then standard input when
// `readStdin` is set. Before: `ParserStateInternal` may have any value; after:
// it is false, and every fault is reported and counted in `parser_errors`,
// including a file that cannot be opened and one whose language this build
// cannot read yet. A ".sql" file without "-FS" or a ".plan" file without a
// planning front-end ends the process with status 1 at once.
void ReadInputFiles(int argc, char** argv);
