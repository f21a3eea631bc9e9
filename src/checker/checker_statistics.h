#pragma once
// The model checker's worst-case statistics. They start at zero, live for
// the whole run and only grow; `ModelCheckerStats` (model_checker.h) prints
// them.
#include "core/timer.h"

extern double global_worst_time;        // longest wall-clock time of one stability check, in seconds
extern double global_worst_inner_time;  // longest wall-clock time of one inner check, in seconds
extern unsigned global_max_rwiplus;     // largest candidate set handed to an inner check

// All three back to 0, as before the first check.
void ResetCheckerStatistics();

// Raises `worst` to the time `measurement` took (a stopped timer started
// from zero) when that is longer. The time is taken in extended precision;
// a measurement whose end could not be read is negative and never counts.
void keepLongest(double& worst, TIMER const& measurement);
