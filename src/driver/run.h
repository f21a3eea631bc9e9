#pragma once

// The whole run of one request, from the command line to the exit status.
// Returns the status to end with; may instead end the process itself.
int RunKaldro(int argc, char** argv);
