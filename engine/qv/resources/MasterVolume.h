#pragma once

#include <string>

namespace qv {

/// The loudness of everything the game plays, as the player sets it: a level in steps of ten and a
/// mute that keeps the level for when it is lifted. Applied to the listener, so every sound and
/// piece of music follows at once, playing or not.
class MasterVolume {
public:
    /// The step louder and quieter move the level by.
    static constexpr int step = 10;
    /// The highest level; 0 is silence.
    static constexpr int loudest = 100;

    MasterVolume();

    /// A step up, no higher than loudest; it also lifts the mute, as players expect.
    void louder();
    /// A step down, no lower than 0; it also lifts the mute.
    void quieter();
    /// Mutes, or lifts the mute; the level stays as it was.
    void toggleMute();
    /// A remembered setting; the level is clamped to 0..loudest and rounded to a step.
    void set(int level, bool muted);

    /// The level set, 0..loudest, kept while muted.
    int getLevel() const { return m_level; }
    /// Whether the player muted everything.
    bool isMuted() const { return m_muted; }
    /// What the listener is set to: 0 when muted, else the level.
    int getEffectiveLevel() const { return m_muted ? 0 : m_level; }
    /// What the player is told: "Muted" or "Volume 70 %".
    std::string describe() const;

private:
    void apply();

    int m_level = loudest;
    bool m_muted = false;
};

} // namespace qv
