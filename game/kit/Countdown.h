#pragma once

// A rhythm counted in steps: it runs down one step at a time, never below 0, and starts over from
// its interval (or from any number of steps the owner picks).
class Countdown {
public:
    explicit Countdown(int interval);

    // Counts one step off; a countdown that has run out stays at 0.
    void tick();
    // The steady rhythm: counts one step off and, when that runs it out, starts it over and says
    // true. The rhythm goes on whether or not the owner acts when it comes round: an opponent that
    // cannot shoot then waits for the next round rather than firing the moment it can.
    bool comesRound();
    bool hasRunOut() const { return m_remaining <= 0; }
    void restart() { m_remaining = m_interval; }
    void restartAt(int steps) { m_remaining = steps; }

    int getInterval() const { return m_interval; }
    int getRemaining() const { return m_remaining; }

private:
    int m_interval;
    int m_remaining;
};
