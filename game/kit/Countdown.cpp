/*
 * Counts steps down from an interval.
 */
#include "kit/Countdown.h"

Countdown::Countdown(int interval) : m_interval(interval), m_remaining(interval) {}

void Countdown::tick() {
    if (m_remaining > 0) {
        --m_remaining;
    }
}

// With an interval of 3, successive calls return false, false, true, then repeat.
bool Countdown::comesRound() {
    tick();
    if (!hasRunOut()) {
        return false;
    }
    restart();
    return true;
}
