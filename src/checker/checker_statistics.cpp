#include "checker/checker_statistics.h"

#include <iostream>
#include <sstream>

#include "checker/model_checker.h"

double global_worst_time = 0;
double global_worst_inner_time = 0;
unsigned global_max_rwiplus = 0;

void ResetCheckerStatistics() {
    global_worst_time = 0;
    global_worst_inner_time = 0;
    global_max_rwiplus = 0;
}

void keepLongest(double& worst, TIMER const& measurement) {
    long double seconds = static_cast<long double>(measurement.sec) + measurement.usec / 1000000.0L;
    if (seconds > worst) worst = static_cast<double>(seconds);
}

void ModelCheckerStats() {
    // A fresh stream, so that whatever notation the error stream was left in
    // the seconds print in the default one.
    std::ostringstream lines;
    lines << "Worst single MC time      : " << global_worst_time << "s\n"
          << "Worst single inner MC time: " << global_worst_inner_time << "s\n"
          << "Max. atoms for inner MC   : " << global_max_rwiplus << "\n";
    std::cerr << lines.str() << std::flush;
}
