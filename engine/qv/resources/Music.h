#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <SFML/Audio.hpp>

#include <qv/files/RegularFileStream.h>

namespace qv {

/// A piece of music streamed from its file while it plays. Where the machine has no audio device
/// the file is still opened and checked, and playing does nothing.
class Music {
public:
    /// The most samples (all channels) music may claim; it is streamed, never held whole, so the
    /// bound is one of sense (a day and more of stereo at 44.1 kHz), not of memory.
    static constexpr std::uint64_t maxSamples = std::uint64_t{1} << 34;

    Music();

    Music(const Music&) = delete;
    Music& operator=(const Music&) = delete;

    /// 0, or -1 after logging when the file cannot be opened, with the reason when it was refused
    /// (see CheckedSoundFile).
    int loadMusic(const std::string& filename);
    /// Plays the music from where it stands, over and over when loop; without a loaded file or an audio
    /// device only the loop request is remembered (isLoopOn).
    void play(bool loop = false);
    /// Stops it and rewinds; nothing when it is not playing. isLoopOn is then false.
    void stop();
    /// Whether the music is being played now; always false without an audio device.
    bool isPlaying() const;
    /// Whether the last request was to play in a loop and nothing stopped it since. Unlike
    /// isPlaying, this holds without an audio device too.
    bool isLoopOn() const { return m_loopOn; }

    /// The name the music is found by (ResourceManager::findMusic).
    const std::string& getLabel() const { return m_label; }
    /// Sets the name the music is found by.
    void setLabel(const std::string& label) { m_label = label; }

private:
    /// The open file the player streams from while it plays; declared first, so the player is
    /// destroyed before it.
    std::unique_ptr<RegularFileStream> m_file;
    /// Created on the first load, and only when there is an audio device.
    std::unique_ptr<sf::Music> m_stream;
    std::string m_label;
    bool m_loopOn = false;
};

} // namespace qv
