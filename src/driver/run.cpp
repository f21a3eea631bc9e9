#include "driver/run.h"

int RunKaldro(int, char**) { return 0; }
