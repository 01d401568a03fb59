#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <SFML/Audio.hpp>

namespace qv {

/// A sound effect held in memory, playable many times. Where the machine has no audio device the
/// file is still read and checked, and playing does nothing.
class Sound {
public:
    /// The most samples (all channels) a sound may have: 64 MB held in memory, six minutes of
    /// stereo at 44.1 kHz.
    static constexpr std::uint64_t maxSamples = std::uint64_t{32} << 20;

    Sound();
    ~Sound();

    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    /// 0, or -1 after logging when the file cannot be loaded, with the reason when it was refused
    /// (see CheckedSoundFile).
    int loadSound(const std::string& filename);
    /// Plays the sound from its start, over and over when loop; nothing when it is not loaded or there is no
    /// audio device.
    void play(bool loop = false);
    /// Stops it and rewinds; nothing when it is not playing.
    void stop();
    /// Holds a playing sound where it is, and lets a held one go on; nothing for a stopped one.
    void pause();
    /// Lets a sound held by pause go on; nothing for one not held.
    void resume();
    /// Whether the sound is being played now; always false without an audio device.
    bool isPlaying() const;

    /// The name the sound is found by (ResourceManager::findSound).
    const std::string& getLabel() const { return m_label; }
    /// Sets the name the sound is found by.
    void setLabel(const std::string& label) { m_label = label; }

private:
    /// Created on the first load, and only when there is an audio device.
    std::unique_ptr<sf::Sound> m_player;
    std::unique_ptr<sf::SoundBuffer> m_samples;
    std::string m_label;
};

} // namespace qv
