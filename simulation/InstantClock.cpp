/*
 * Sleeping adds the milliseconds to m_now without waiting; zero or negative requests change
 * nothing.
 */
#include "InstantClock.h"

void InstantClock::sleepMs(int milliseconds) {
    if (milliseconds > 0) {
        m_now += milliseconds;
    }
}
