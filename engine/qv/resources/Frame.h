#pragma once

#include <string>

namespace qv {

// One picture on the character grid: width x height characters, each with a foreground and a
// background colour digit. The frame with no characters is the empty frame, returned on failure.
class Frame {
public:
    Frame();
    Frame(int width, int height, const std::string& characters, const std::string& foregroundDigits,
          const std::string& backgroundDigits);

    int getWidth() const { return m_width; }
    int getHeight() const { return m_height; }
    const std::string& getCharacters() const { return m_characters; }
    const std::string& getForegroundDigits() const { return m_foregroundDigits; }
    const std::string& getBackgroundDigits() const { return m_backgroundDigits; }
    bool isEmpty() const { return m_characters.empty(); }

private:
    int m_width = 0;
    int m_height = 0;
    std::string m_characters;
    std::string m_foregroundDigits;
    std::string m_backgroundDigits;
};

} // namespace qv
