#pragma once

#include <string>

#include <SFML/Audio.hpp>

namespace qv {

// A sound effect held in memory, playable many times.
class Sound {
public:
    Sound();
    ~Sound();

    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    // 0, or -1 after logging when the file cannot be loaded.
    int loadSound(const std::string& filename);
    void play(bool loop = false);
    void stop();

    const std::string& getLabel() const { return m_label; }
    void setLabel(const std::string& label) { m_label = label; }

private:
    sf::Sound m_player;
    sf::SoundBuffer m_samples;
    std::string m_label;
};

} // namespace qv
