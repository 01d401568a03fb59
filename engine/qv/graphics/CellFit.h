#pragma once

#include <SFML/System/Vector2.hpp>

namespace qv {

/// How the grid's picture is drawn in a room of pixels.
struct CellChoice {
    /// Whole pixels of the cell the picture is drawn with, its glyphs rasterised for it; (0, 0) when
    /// the grid's own picture is shown at wholeScale, or when not even the smallest cell fits.
    sf::Vector2i cell;
    /// The grid's own picture at this whole scale (its cell is then a whole multiple of the grid's
    /// own, or no whole-pixel cell would be larger); 0 otherwise.
    int wholeScale = 0;

    bool drawsOwnCell() const { return cell.x > 0 && cell.y > 0; }
    bool fits() const { return drawsOwnCell() || wholeScale > 0; }
    /// The picture drawn, in its own units: the cells at the chosen cell, else the grid's picture.
    sf::Vector2i units(sf::Vector2i cells, sf::Vector2i picture) const {
        return drawsOwnCell() ? sf::Vector2i(cells.x * cell.x, cells.y * cell.y) : picture;
    }
    /// Its size on screen when it fits; the grid's picture when it does not.
    sf::Vector2i pixels(sf::Vector2i cells, sf::Vector2i picture) const {
        const int scale = drawsOwnCell() || wholeScale < 1 ? 1 : wholeScale;
        const sf::Vector2i drawn = units(cells, picture);
        return sf::Vector2i(drawn.x * scale, drawn.y * scale);
    }
};

inline bool operator==(const CellChoice& a, const CellChoice& b) {
    return a.cell == b.cell && a.wholeScale == b.wholeScale;
}

/// The size of cell a grid of characters is drawn with so that its picture is as large as a room
/// allows while every glyph keeps whole pixels: the largest whole-pixel cell with the proportions of
/// the grid's own cell (as near as whole pixels allow), or the grid's own picture at a whole scale
/// where that is at least as tall. Both picture sides stay within maxSide.
class CellFit {
public:
    /// cells: columns and rows; gridCell: the grid's own cell (its picture's pixels per cell, maybe
    /// fractional). (0, 0) for an empty grid, a cell without size, or a room too small for a cell at
    /// least one pixel wide.
    static sf::Vector2i largestCell(sf::Vector2i cells, sf::Vector2f gridCell, sf::Vector2i room,
                                    int maxSide);
    /// picture: the grid's own picture in pixels. A choice that does not fit (neither a cell nor a
    /// whole scale) leaves the caller to scale the grid's picture down.
    static CellChoice choose(sf::Vector2i cells, sf::Vector2i picture, sf::Vector2i room, int maxSide);
};

} // namespace qv
