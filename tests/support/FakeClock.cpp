#include "FakeClock.h"

namespace qvtest {

void FakeClock::sleepMs(int milliseconds) {
    ++m_sleepCalls;
    m_lastSleep = milliseconds;
    m_now += milliseconds + m_oversleep;
}

} // namespace qvtest
