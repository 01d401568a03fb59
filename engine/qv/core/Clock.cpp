/*
 * Implements the default clock with the standard library's steady clock and thread sleep.
 */
#include <qv/core/Clock.h>

#include <chrono>
#include <thread>

namespace qv {

Clock::~Clock() = default;

long long Clock::nowMs() {
    using namespace std::chrono;
    // Steady time never runs backwards when the system time is changed.
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void Clock::sleepMs(int milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

bool Clock::requestFineResolution() {
    return true;
}

bool Clock::releaseFineResolution() {
    return true;
}

} // namespace qv
