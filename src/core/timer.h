#pragma once
// A wall-clock stopwatch that accumulates the time of several start/stop
// intervals. While running, the fields hold the accumulated time minus the
// start time (possibly negative); after each start or stop the microseconds
// are kept in 0..999999.
#include <cstdint>
#include <iosfwd>

class TIMER {
public:
    std::int32_t sec = 0;   // accumulated seconds
    std::int32_t usec = 0;  // accumulated microseconds
    bool running = false;   // between start and stop

    // Both read the time of day; when the clock cannot be read they write
    // "Warning: gettimeofday failed, timing results will be wrong" on the
    // standard error stream and leave the time fields unchanged.
    void start();
    void stop();
};

// Sums and differences of accumulated times, formed on seconds and
// microseconds separately and brought back into 0..999999 microseconds.
TIMER operator+(TIMER const& a, TIMER const& b);
TIMER operator-(TIMER const& a, TIMER const& b);

// "sec.usec" with six digits of microseconds, or "TIMING ERROR." when a
// field is negative (a running timer). No line end.
std::ostream& operator<<(std::ostream& out, TIMER const& timer);
