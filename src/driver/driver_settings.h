#pragma once
// Settings that only the driver's run reads. The command line fills them
// once; before that they hold the defaults, which ResetDriverSettings
// restores.
#include <vector>

// The bits of `printMask`, one per "--print-" listing. The first four are
// printed before grounding, the others after it.
enum PRINT_LISTING : unsigned {
    PRINT_FACTS = 0x1,                     // "--print-edb"
    PRINT_RULES = 0x2,                     // "--print-idb"
    PRINT_GROUND_RULES = 0x4,              // "--print-gidb"
    PRINT_CONSTRAINTS = 0x8,               // "--print-constraints"
    PRINT_GROUND_CONSTRAINTS = 0x10,       // "--print-gconstraints"
    PRINT_WEAK_CONSTRAINTS = 0x20,         // "--print-wconstraints"
    PRINT_GROUND_WEAK_CONSTRAINTS = 0x40,  // "--print-gwconstraints"
    PRINT_INTERPRETATION = 0x80,           // "--print-interpret"
};

extern unsigned modelLimit;                 // answer sets to compute; 0 = all
extern bool detConsOnly;                    // "-det": print the deterministic consequences only
extern bool wellFounded;                    // "-wf": print the well-founded model only
extern bool instantiateOnly;                // "-instantiate": print the ground program and stop
extern bool depGraphOnly;                   // "--depgraph": print the dependency-graph report and stop
extern bool noModelCheck;                   // "-OM-": the generator skips the stability check
extern bool readStdin;                      // "--": standard input is read after the files
extern unsigned printMask;                  // PRINT_LISTING bits of the "--print-" listings
extern std::vector<unsigned> costBoundList; // "-costbound=" values by level; the largest unsigned = no bound
extern unsigned fileCount;                  // arguments that name input files

// Every setting above back to its default, as at the start of a run.
void ResetDriverSettings();
