#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <SFML/Graphics/Color.hpp>

namespace qv {

// One frame's cells as the compositor reads them: per screen cell its byte and the palette
// indices of its glyph and tile colours, one RGBA texel each. A frame is drawable this way only
// while it stays one layer: every cell drawn once, in reading order (row by row, left to right),
// with opaque or fully transparent colours, all glyphs from one page and at most paletteSize
// colours. Anything else leaves the frame to the batch, which draws every call in order.
class CellGrid {
public:
    static constexpr int paletteSize = 16;
    // Cells this far outside the screen are kept, since their ink or tile may reach into it.
    static constexpr int margin = 2;
    static constexpr std::uint8_t none = 255;
    // The byte recorded for a cell without a glyph: whitespace has no ink on any page.
    static constexpr std::uint8_t blank = ' ';

    CellGrid() { reset(0, 0); }

    // Forgets the frame and takes the screen's size in cells.
    void reset(int columns, int rows);
    // A cell at screen position (column, row); transparent colours mean no glyph or no tile.
    void add(int column, int row, char ch, sf::Color foreground, sf::Color background, unsigned characterSize);

    bool isDrawable() const { return m_drawable; }
    bool isEmpty() const { return m_cellCount == 0; }
    int getCellCount() const { return m_cellCount; }
    // Glyph and tile quads the batch needs for the same cells.
    int getQuadCount() const { return m_quadCount; }
    // 0 when no cell has a glyph.
    unsigned getCharacterSize() const { return m_characterSize; }

    int getTexelColumns() const { return m_columns + 2 * margin; }
    int getTexelRows() const { return m_rows + 2 * margin; }
    const std::uint8_t* getTexels() const { return m_texels.data(); }
    const std::vector<sf::Color>& getPalette() const { return m_palette; }

private:
    bool holds(int column, int row) const;
    // The palette index of an opaque colour, none for a transparent one; false when neither or
    // when the palette is full.
    bool indexOf(sf::Color color, std::uint8_t& index);
    void refuse() { m_drawable = false; }
    static std::uint32_t keyOf(sf::Color color) {
        return static_cast<std::uint32_t>(color.r) << 24 | static_cast<std::uint32_t>(color.g) << 16 |
               static_cast<std::uint32_t>(color.b) << 8 | color.a;
    }

    int m_columns = 0;
    int m_rows = 0;
    std::vector<std::uint8_t> m_texels;
    std::vector<sf::Color> m_palette;
    // The same colours packed, for a quick search.
    std::vector<std::uint32_t> m_paletteKeys;
    bool m_drawable = true;
    bool m_dirty = false;
    long long m_lastIndex = -1;
    int m_cellCount = 0;
    int m_quadCount = 0;
    unsigned m_characterSize = 0;
};

} // namespace qv
