#pragma once

namespace qv {

/// The platform's time services as the game loop needs them: a millisecond clock, a sleep and a
/// request for fine timer resolution. Tests derive from it to run the loop without real time.
class Clock {
public:
    virtual ~Clock();

    /// Milliseconds from an arbitrary fixed origin; only differences are meaningful.
    virtual long long nowMs();
    /// Sleeps about milliseconds (at least that long); zero or less returns at once.
    virtual void sleepMs(int milliseconds);
    /// Whether 1 ms timer resolution was granted; sleeping is already that precise here.
    virtual bool requestFineResolution();
    /// Gives back what requestFineResolution asked for; true when there was nothing to give back or it was
    /// given back.
    virtual bool releaseFineResolution();
};

} // namespace qv
