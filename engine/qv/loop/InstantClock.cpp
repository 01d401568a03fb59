/*
 * Sleeping adds positive milliseconds to the time; zero or less is ignored.
 */
#include <qv/loop/InstantClock.h>

namespace qv {

void InstantClock::sleepMs(int milliseconds) {
    if (milliseconds > 0) {
        m_now += milliseconds;
    }
}

} // namespace qv
