#pragma once

#include <SFML/Graphics/Color.hpp>
#include <SFML/System/Vector2.hpp>

namespace qv {

/// One drawing call of a frame, kept until the frame is flushed: the cell's top-left pixel in the
/// picture, its byte and colours, and whether it has a tile under its glyph.
struct QueuedCell {
    sf::Vector2i pixel;
    char ch;
    bool onTile;
    unsigned characterSize;
    sf::Color foreground;
    sf::Color background;
};

inline bool operator==(const QueuedCell& a, const QueuedCell& b) {
    return a.pixel == b.pixel && a.ch == b.ch && a.onTile == b.onTile && a.characterSize == b.characterSize &&
           a.foreground == b.foreground && a.background == b.background;
}

} // namespace qv
