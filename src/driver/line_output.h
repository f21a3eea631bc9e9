#pragma once
// Standard output held back in whole lines, so that a run interrupted by
// SIGINT or SIGTERM leaves only whole lines behind: a script reading the
// output can trust every line it finds, answer sets included.
//
// Everything written to standard output, through std::cout or C's stdout,
// lands in one buffer owned by this module. The buffer goes out when it is
// full (its whole lines only; an unfinished line stays), on every explicit
// flush (all of it: a prompt must be seen before its answer is read), and,
// when standard output is a terminal, at every line end. A write that fails
// fails the stream as before: the run's checks of standard output see it.
//
// On SIGINT or SIGTERM the handler writes out the whole lines the buffer
// still holds and nothing of the unfinished one, restores the signal's
// default disposition and raises the signal again, so that the run ends at
// once and its parent sees it ended by the signal. A signal that arrives
// while the buffer is being written out or moved waits until that is done.
// A signal ignored when the program starts stays ignored.

// Puts the buffer in front of standard output and installs the handlers.
// Once, before anything is written to standard output.
void StartLineOutput();
