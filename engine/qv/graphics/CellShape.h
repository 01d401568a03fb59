#pragma once

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>

namespace qv {

/// Where a cell's tile and glyph go in the picture it is drawn on, and the character sizes its
/// glyphs are rasterised at. A grid drawn at its own cell size places the tile at (half a cell less
/// 5, half a cell less 12) pixels from the cell's corner, a cell wide and a pixel less than a cell
/// high; drawn with another cell, every one of those lengths is scaled with the cell, so the picture
/// keeps its look at any size.
class CellShape {
public:
    /// The grid's own cell (pixels of its picture per cell).
    static CellShape ofGrid(sf::Vector2f cell);
    /// A cell of whole pixels, for a grid whose own cell is gridCell.
    static CellShape drawn(sf::Vector2f gridCell, sf::Vector2i cell);

    sf::Vector2f getSize() const { return m_size; }
    /// Where a cell's tile goes, from the cell's top-left pixel; every path places tiles here.
    sf::FloatRect tileRect(sf::Vector2i pixel) const;
    /// Character sizes of bare glyphs and of glyphs on tiles: twice the smaller side of the cell,
    /// truncated after doubling for the first and before it for the second (they differ for cells
    /// of fractional size). 0 for a cell below half a pixel.
    unsigned glyphCharacterSize() const;
    unsigned tileCharacterSize() const;

private:
    sf::Vector2f m_size;
    /// Taken from half the cell for the tile's corner, and from the cell's height for its own.
    sf::Vector2f m_tileInset{5.0f, 12.0f};
    float m_tileGap = 1.0f;
};

} // namespace qv
