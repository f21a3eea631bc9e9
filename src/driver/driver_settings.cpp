#include "driver/driver_settings.h"

// Defined without initial values: ResetDriverSettings holds every default.
unsigned modelLimit;
bool detConsOnly;
bool wellFounded;
bool instantiateOnly;
bool depGraphOnly;
bool noModelCheck;
bool readStdin;
unsigned printMask;
std::vector<unsigned> costBoundList;
unsigned fileCount;

void ResetDriverSettings() {
    modelLimit = 0;
    detConsOnly = false;
    wellFounded = false;
    instantiateOnly = false;
    depGraphOnly = false;
    noModelCheck = false;
    readStdin = false;
    printMask = 0;
    costBoundList.clear();
    fileCount = 0;
}

namespace {

// The command line reads and changes the settings before anything sets them.
struct DEFAULTS {
    DEFAULTS() { ResetDriverSettings(); }
} const defaults;

}  // namespace
