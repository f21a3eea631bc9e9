#include "core/timer.h"

#include <sys/time.h>

#include <iomanip>
#include <iostream>

namespace {

// The time of day, or false (after the warning) when it cannot be read.
bool timeOfDay(timeval& now) {
    if (gettimeofday(&now, nullptr) == 0) return true;
    std::cerr << "Warning: gettimeofday failed, timing results will be wrong" << std::endl;
    return false;
}

// Adds `sign` times the time of day. The sums are taken in 64 bits and
// stored modulo 2^32, so clock values beyond the 32-bit range still give the
// right elapsed time once the interval is closed; then one step back into
// 0..999999 microseconds (a start or stop moves them by less than a second).
void addTime(std::int32_t& sec, std::int32_t& usec, timeval const& now, int sign) {
    sec = static_cast<std::int32_t>(static_cast<std::int64_t>(sec) + sign * static_cast<std::int64_t>(now.tv_sec));
    usec = static_cast<std::int32_t>(usec + sign * static_cast<std::int64_t>(now.tv_usec));
    if (usec < 0) {
        sec = static_cast<std::int32_t>(static_cast<std::int64_t>(sec) - 1);
        usec += 1000000;
    } else if (usec > 999999) {
        sec = static_cast<std::int32_t>(static_cast<std::int64_t>(sec) + 1);
        usec -= 1000000;
    }
}

}  // namespace

void TIMER::start() {
    running = true;
    timeval now;
    if (!timeOfDay(now)) return;
    addTime(sec, usec, now, -1);
}

void TIMER::stop() {
    running = false;
    timeval now;
    if (!timeOfDay(now)) return;
    addTime(sec, usec, now, +1);
}

namespace {

TIMER combine(TIMER a, TIMER const& b, int sign) {
    std::int64_t sec = static_cast<std::int64_t>(a.sec) + sign * static_cast<std::int64_t>(b.sec);
    std::int64_t usec = static_cast<std::int64_t>(a.usec) + sign * static_cast<std::int64_t>(b.usec);
    sec += usec / 1000000;
    usec %= 1000000;
    if (usec < 0) {
        usec += 1000000;
        --sec;
    }
    a.sec = static_cast<std::int32_t>(sec);
    a.usec = static_cast<std::int32_t>(usec);
    return a;
}

}  // namespace

TIMER operator+(TIMER const& a, TIMER const& b) { return combine(a, b, 1); }
TIMER operator-(TIMER const& a, TIMER const& b) { return combine(a, b, -1); }

std::ostream& operator<<(std::ostream& out, TIMER const& timer) {
    if (timer.sec < 0 || timer.usec < 0) return out << "TIMING ERROR.";
    char fill = out.fill('0');
    out << timer.sec << '.' << std::setw(6) << timer.usec;
    out.fill(fill);
    return out;
}
