#pragma once

#include <cstdint>
#include <string>

#include <qv/loop/FramePacer.h>

namespace qv {

/// The pace a replay is watched at: a speed from a quarter to sixteen times the one it was played
/// at, a pause, one step at a time and a jump forward. Speeds below one hold some frames still
/// (a quarter: one step every fourth frame); speeds above run several steps a frame, only the last
/// shown. Nothing about the pace reaches the world, which runs the same steps in the same order.
class PlaybackPace : public FramePacer {
public:
    /// The speeds, in quarters of the speed played, slowest first.
    static constexpr int speedQuarters[] = {1, 2, 4, 8, 16, 32, 64};
    /// How many speeds there are.
    static constexpr int speedCount = sizeof(speedQuarters) / sizeof(speedQuarters[0]);
    /// The index of the speed it was played at.
    static constexpr int normalSpeed = 2;

    /// Steps owed to this frame: one more for a step asked for, those of a jump, and, unless
    /// paused, the speed's share, a quarter step at a time.
    int stepsForFrame() override;

    /// Pauses, or goes on at the speed set.
    void togglePause() { m_paused = !m_paused; }
    /// Whether it is paused.
    bool isPaused() const { return m_paused; }
    /// Pauses when playing; the next frame holds one step more.
    void stepOnce();
    /// The next speed up or down; none beyond sixteen times or below a quarter.
    void faster();
    /// See faster.
    void slower();
    /// The next frame holds steps more, paused or not; nothing for a count below one.
    void jump(int steps);
    /// The speed's index in speedQuarters.
    int getSpeed() const { return m_speed; }
    /// The speed in words: "1/4x", "1/2x", "1x", "2x" ... "16x".
    std::string describeSpeed() const;

private:
    int m_speed = normalSpeed;
    bool m_paused = false;
    /// Quarter steps carried from frame to frame at the slow speeds.
    int m_quarters = 0;
    /// Steps asked for by stepOnce and jump, run by the next frame.
    std::int64_t m_owed = 0;
};

} // namespace qv
