/*
 * Builds an icon in two passes: drawPart paints the chosen cells as full-size blocks on a
 * transparent square, and shrink averages that square down to the size asked for. draw answers an
 * invalid part or a zero size with an empty image before either pass runs, so the passes do no
 * checks of their own. Colours come from the frame's background digits through cellColor.
 */
#include <qv/graphics/FrameIcon.h>

#include <algorithm>
#include <cstddef>
#include <string>

#include <qv/graphics/GraphicsManager.h>

namespace qv {

namespace {

// The game's own cell, so the icon keeps the picture's shape on the screen.
constexpr int cellWidthPixels = 7;
constexpr int cellHeightPixels = 15;

} // namespace

FrameIcon::FrameIcon(const Frame& frame, const Part& part) : m_frame(frame), m_part(part) {}

bool FrameIcon::isValid() const {
    // Positive sizes keep drawPart's casts to unsigned meaningful, and the right-hand limit keeps
    // a cell index from running into the next row.
    return m_part.column >= 0 && m_part.row >= 0 && m_part.width > 0 && m_part.height > 0 &&
           m_part.column + m_part.width <= m_frame.getWidth() && m_part.row + m_part.height <= m_frame.getHeight();
}

sf::Image FrameIcon::draw(unsigned size) const {
    if (!isValid() || size == 0) {
        return sf::Image();
    }
    return shrink(drawPart(), size);
}

sf::Color FrameIcon::cellColor(int column, int row) const {
    // Cells lie row after row: in a frame 10 wide, column 3 of row 2 is digit 23. Past the
    // string's end a cell is transparent.
    const size_t i = static_cast<size_t>(row) * static_cast<size_t>(m_frame.getWidth()) + static_cast<size_t>(column);
    const std::string& digits = m_frame.getBackgroundDigits();
    const ColorCode tile = i < digits.size() ? digitToColor(digits[i]) : TRANSPARENT;
    // The background colour has no meaning outside the game screen: an icon leaves it transparent.
    if (tile == TRANSPARENT || tile == BACKGROUND) {
        return sf::Color::Transparent;
    }
    return toSfmlColor(tile);
}

// The part as blocks, centred on a transparent square.
sf::Image FrameIcon::drawPart() const {
    const unsigned width = static_cast<unsigned>(m_part.width * cellWidthPixels);
    const unsigned height = static_cast<unsigned>(m_part.height * cellHeightPixels);
    const unsigned side = std::max(width, height);
    sf::Image image;
    image.create(side, side, sf::Color::Transparent);
    // Four columns by two rows make 28 x 30 pixels: side 30, left 1, top 0.
    const unsigned left = (side - width) / 2;
    const unsigned top = (side - height) / 2;
    for (unsigned y = 0; y < height; ++y) {
        for (unsigned x = 0; x < width; ++x) {
            const int column = m_part.column + static_cast<int>(x) / cellWidthPixels;
            const int row = m_part.row + static_cast<int>(y) / cellHeightPixels;
            image.setPixel(left + x, top + y, cellColor(column, row));
        }
    }
    return image;
}

// Each target pixel averages the source pixels it covers, weighted by alpha so that transparent
// pixels do not darken the edges.
sf::Image FrameIcon::shrink(const sf::Image& source, unsigned size) {
    const unsigned side = source.getSize().x;
    sf::Image result;
    result.create(size, size, sf::Color::Transparent);
    for (unsigned y = 0; y < size; ++y) {
        for (unsigned x = 0; x < size; ++x) {
            double red = 0, green = 0, blue = 0, alpha = 0;
            unsigned count = 0;
            // One range ends where the next starts, so no source pixel is skipped or counted
            // twice: from 30 to 16, target row 0 takes source row 0 and target row 1 takes 1 and
            // 2.
            for (unsigned sy = y * side / size; sy < (y + 1) * side / size; ++sy) {
                for (unsigned sx = x * side / size; sx < (x + 1) * side / size; ++sx) {
                    const sf::Color pixel = source.getPixel(sx, sy);
                    const double weight = pixel.a / 255.0;
                    red += pixel.r * weight;
                    green += pixel.g * weight;
                    blue += pixel.b * weight;
                    alpha += weight;
                    ++count;
                }
            }
            // A positive alpha implies a count of at least one. An opaque red of 200 averaged with
            // one transparent pixel stays 200, at alpha 127.
            if (alpha > 0) {
                result.setPixel(x, y, sf::Color(static_cast<sf::Uint8>(red / alpha), static_cast<sf::Uint8>(green / alpha),
                                                static_cast<sf::Uint8>(blue / alpha),
                                                static_cast<sf::Uint8>(255.0 * alpha / count)));
            }
        }
    }
    return result;
}

} // namespace qv
