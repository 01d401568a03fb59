#pragma once

#include "Clock.h"

namespace qvtest {

// A clock that only moves when told to: sleeping advances it at once, so loop steps run at CPU
// speed. Each reading can also add a fixed amount of "work" time.
class FakeClock : public qv::Clock {
public:
    long long nowMs() override { return m_now; }
    void sleepMs(int milliseconds) override;
    bool requestFineResolution() override { return m_grantResolution; }
    bool releaseFineResolution() override { return m_grantResolution; }

    void advance(long long milliseconds) { m_now += milliseconds; }
    void setOversleep(int milliseconds) { m_oversleep = milliseconds; }
    void setGrantResolution(bool grant) { m_grantResolution = grant; }
    int getSleepCalls() const { return m_sleepCalls; }
    int getLastSleep() const { return m_lastSleep; }

private:
    long long m_now = 1000000;
    int m_oversleep = 0;
    bool m_grantResolution = true;
    int m_sleepCalls = 0;
    int m_lastSleep = 0;
};

} // namespace qvtest
