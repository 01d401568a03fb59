#pragma once

// How rocks, buildings, jeeps and power cells wear down under machine-gun fire. A counted hit costs
// one hit point and opens a window in which further gun hits cost nothing; a burst of fire therefore
// wears an object down at one point per window, not one per bullet. The first picture drawn in a
// window is the hit frame, so every counted hit flashes exactly once.
class HitWindow {
public:
    static constexpr int defaultDuration = 5;

    explicit HitWindow(int hitPoints, int duration = defaultDuration);

    // A machine-gun hit; true when it counted (no window was open).
    bool registerHit();
    // Runs an open window down; it closes on the step after its countdown reached 0, which is the
    // sixth step after the hit with the default duration.
    void step();
    // Whether the next drawing shows the hit frame; true once per window, and only when asked.
    bool takeHitFrame();

    bool isWornOut() const { return m_hitPoints < 1; }
    bool isOpen() const { return m_open; }
    bool isHitFrameShown() const { return m_hitFrameShown; }
    int getHitPoints() const { return m_hitPoints; }
    int getCountdown() const { return m_countdown; }
    int getDuration() const { return m_duration; }

private:
    int m_countdown;
    int m_duration;
    int m_hitPoints;
    bool m_open = false;
    bool m_hitFrameShown = false;
};
