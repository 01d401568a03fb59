#pragma once

#include <string>

namespace qv {

/// One picture on the character grid: width x height characters, each with a foreground and a
/// background colour digit. The frame with no characters is the empty frame, returned on failure.
class Frame {
public:
    Frame();
    /// A frame of width by height cells: the characters row by row, and one colour digit per cell
    /// for the characters and for the cells' backgrounds. Shorter strings are drawn as far as they
    /// go: a cell without a character shows nothing, one without a digit is transparent.
    Frame(int width, int height, const std::string& characters, const std::string& foregroundDigits,
          const std::string& backgroundDigits);

    /// Width in cells; 0 for the empty frame.
    int getWidth() const { return m_width; }
    /// Height in cells; 0 for the empty frame.
    int getHeight() const { return m_height; }
    /// The characters, row by row, width times height of them.
    const std::string& getCharacters() const { return m_characters; }
    /// One colour digit per cell for the characters; a cell without one is transparent.
    const std::string& getForegroundDigits() const { return m_foregroundDigits; }
    /// One colour digit per cell for the backgrounds; a cell without one is transparent.
    const std::string& getBackgroundDigits() const { return m_backgroundDigits; }
    /// Whether the frame has no characters (the empty frame, or a failed read).
    bool isEmpty() const { return m_characters.empty(); }

private:
    int m_width = 0;
    int m_height = 0;
    std::string m_characters;
    std::string m_foregroundDigits;
    std::string m_backgroundDigits;
};

} // namespace qv
