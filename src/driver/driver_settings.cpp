#include "driver/driver_settings.h"

unsigned modelLimit = 0;
bool detConsOnly = false;
bool wellFounded = false;
bool instantiateOnly = false;
bool depGraphOnly = false;
bool noModelCheck = false;
bool readStdin = false;
unsigned printMask = 0;
std::vector<unsigned> costBoundList;
unsigned fileCount = 0;
