/*
 * Works out how many game steps each displayed frame runs, from the speed, the pause and the steps
 * owed.
 */
#include <qv/replay/PlaybackPace.h>

#include <algorithm>
#include <limits>

namespace qv {

int PlaybackPace::stepsForFrame() {
    std::int64_t steps = m_owed;
    m_owed = 0;
    if (!m_paused) {
        // At index 0 each frame adds 1 quarter: three frames give no step, the fourth reaches 4,
        // gives one and leaves 0. A pause keeps the remainder.
        m_quarters += speedQuarters[m_speed];
        steps += m_quarters / 4;
        m_quarters %= 4;
    }
    return static_cast<int>(std::min<std::int64_t>(steps, std::numeric_limits<int>::max()));
}

void PlaybackPace::stepOnce() {
    m_paused = true;
    ++m_owed;
}

void PlaybackPace::faster() {
    if (m_speed + 1 < speedCount) {
        ++m_speed;
    }
}

void PlaybackPace::slower() {
    if (m_speed > 0) {
        --m_speed;
    }
}

void PlaybackPace::jump(int steps) {
    if (steps > 0) {
        m_owed += steps;
    }
}

std::string PlaybackPace::describeSpeed() const {
    const int quarters = speedQuarters[m_speed];
    return quarters >= 4 ? std::to_string(quarters / 4) + "x" : "1/" + std::to_string(4 / quarters) + "x";
}

} // namespace qv
