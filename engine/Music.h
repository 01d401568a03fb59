#pragma once

#include <string>

#include <SFML/Audio.hpp>

namespace qv {

// A piece of music streamed from its file while it plays.
class Music {
public:
    Music();

    Music(const Music&) = delete;
    Music& operator=(const Music&) = delete;

    // 0, or -1 after logging when the file cannot be opened.
    int loadMusic(const std::string& filename);
    void play(bool loop = false);
    void stop();

    const std::string& getLabel() const { return m_label; }
    void setLabel(const std::string& label) { m_label = label; }

private:
    sf::Music m_stream;
    std::string m_label;
};

} // namespace qv
