#pragma once

#include <SFML/Graphics/Image.hpp>

#include <qv/resources/Frame.h>

namespace qv {

/// An icon drawn from a part of a sprite frame, for the window and for the desktop: every cell of
/// the part becomes a block of a cell's pixel size in its tile colour, the picture is centred on a
/// transparent square and shrunk to the icon's size. Needs no display: it is drawn on the CPU.
class FrameIcon {
public:
    /// A rectangle of cells in the frame.
    struct Part {
        /// First column of the part, 0 at the frame's left.
        int column;
        /// First row of the part, 0 at the frame's top.
        int row;
        /// Columns in the part.
        int width;
        /// Rows in the part.
        int height;
    };

    /// An icon of part of frame, which is copied.
    FrameIcon(const Frame& frame, const Part& part);

    /// Whether the part lies inside the frame; an icon of a part outside it is empty.
    bool isValid() const;
    /// The icon, size x size pixels.
    sf::Image draw(unsigned size) const;

private:
    sf::Color cellColor(int column, int row) const;
    sf::Image drawPart() const;
    static sf::Image shrink(const sf::Image& source, unsigned size);

    Frame m_frame;
    Part m_part;
};

} // namespace qv
