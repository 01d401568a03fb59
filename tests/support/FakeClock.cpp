/*
 * Counts each sleep, remembers the length asked for, and advances by that plus the oversleep.
 */
#include "FakeClock.h"

namespace qvtest {

void FakeClock::sleepMs(int milliseconds) {
    ++m_sleepCalls;
    m_lastSleep = milliseconds;
    advance(milliseconds + m_oversleep);
}

} // namespace qvtest
