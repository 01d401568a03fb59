#pragma once

#include <qv/loop/InstantClock.h>

namespace qvtest {

// The simulation's instant clock, watched: it counts the sleeps, can oversleep by a fixed amount
// and can refuse the fine timer resolution.
class FakeClock : public qv::InstantClock {
public:
    FakeClock() { advance(1000000); }

    void sleepMs(int milliseconds) override;
    bool requestFineResolution() override { return m_grantResolution; }
    bool releaseFineResolution() override { return m_grantResolution; }

    void setOversleep(int milliseconds) { m_oversleep = milliseconds; }
    void setGrantResolution(bool grant) { m_grantResolution = grant; }
    int getSleepCalls() const { return m_sleepCalls; }
    int getLastSleep() const { return m_lastSleep; }

private:
    int m_oversleep = 0;
    bool m_grantResolution = true;
    int m_sleepCalls = 0;
    int m_lastSleep = 0;
};

} // namespace qvtest
