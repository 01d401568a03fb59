#pragma once

#include <qv/core/Clock.h>

namespace qv {

/// A clock that never waits: a sleep moves its time on at once, so the game loop runs its steps as
/// fast as the CPU allows while still seeing 33 ms pass per step.
class InstantClock : public Clock {
public:
    long long nowMs() override { return m_now; }
    void sleepMs(int milliseconds) override;
    /// Moves the time on without a sleep.
    void advance(long long milliseconds) { m_now += milliseconds; }

private:
    long long m_now = 0;
};

} // namespace qv
