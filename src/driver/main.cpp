// Entry point of every KALDRO program; the run itself is the driver's.
#include "driver/run.h"

int main(int argc, char** argv) { return RunKaldro(argc, argv); }
