#pragma once
// Settings that only the driver's run reads. The command line fills them
// once; before that they hold the defaults, which ResetDriverSettings
// restores.
#include <vector>

extern unsigned modelLimit;                 // answer sets to compute; 0 = all
extern bool detConsOnly;                    // "-det": print the deterministic consequences only
extern bool wellFounded;                    // "-wf": print the well-founded model only
extern bool instantiateOnly;                // "-instantiate": print the ground program and stop
extern bool depGraphOnly;                   // "--depgraph": print the dependency-graph report and stop
extern bool noModelCheck;                   // "-OM-": the generator skips the stability check
extern bool readStdin;                      // "--": standard input is read after the files
extern unsigned printMask;                  // bits of the "--print-" listings
extern std::vector<unsigned> costBoundList; // "-costbound=" values by level; the largest unsigned = no bound
extern unsigned fileCount;                  // arguments that name input files

// Every setting above back to its default, as at the start of a run.
void ResetDriverSettings();
