/*
 * Records a frame's cells as four-byte texels: glyph byte, glyph colour index, tile colour index
 * and a last byte left at 0. reset starts a frame, then add takes the cells in reading order and
 * collects their colours in a shared palette. Once a cell breaks the one-layer rules, further
 * cells are ignored until the next reset.
 */
#include "CellGrid.h"

#include <algorithm>

namespace qv {

void CellGrid::reset(int columns, int rows) {
    m_columns = std::max(columns, 0);
    m_rows = std::max(rows, 0);
    // The margin counts too, so both sizes must be set first: 80 by 25 cells give 84 * 29 = 2436
    // texels, or 9744 bytes.
    const std::size_t texels = static_cast<std::size_t>(getTexelColumns()) * static_cast<std::size_t>(getTexelRows());
    // Only a frame that recorded something has texels to wipe; most game frames are sparse.
    if (m_texels.size() != texels * 4 || m_dirty) {
        m_texels.assign(texels * 4, 0);
        for (std::size_t i = 0; i < texels; ++i) {
            m_texels[i * 4] = blank;
            m_texels[i * 4 + 2] = none;
        }
    }
    m_palette.clear();
    m_paletteKeys.clear();
    m_drawable = true;
    m_dirty = false;
    m_lastIndex = -1;
    m_cellCount = 0;
    m_quadCount = 0;
    m_characterSize = 0;
}

bool CellGrid::holds(int column, int row) const {
    return column >= -margin && column < m_columns + margin && row >= -margin && row < m_rows + margin;
}

// An opaque colour not seen before is appended, so indices follow first use and stay valid until
// reset. With 16 colours held, known ones are still found but a 17th fails.
bool CellGrid::indexOf(sf::Color color, std::uint8_t& index) {
    if (color.a == 0) {
        index = none;
        return true;
    }
    if (color.a != 255) {
        return false;
    }
    const std::uint32_t key = keyOf(color);
    for (std::size_t i = 0; i < m_paletteKeys.size(); ++i) {
        if (m_paletteKeys[i] == key) {
            index = static_cast<std::uint8_t>(i);
            return true;
        }
    }
    if (static_cast<int>(m_palette.size()) == paletteSize) {
        return false;
    }
    index = static_cast<std::uint8_t>(m_palette.size());
    m_palette.push_back(color);
    m_paletteKeys.push_back(key);
    return true;
}

void CellGrid::add(int column, int row, char ch, sf::Color foreground, sf::Color background,
                   unsigned characterSize) {
    // Cells further out than the margin cannot reach the screen: the batch draws them off it. A
    // cell that paints nothing changes no pixel wherever it comes in the order (sprites are mostly
    // such cells).
    const bool paintsNothing = background.a == 0 && (foreground.a == 0 || static_cast<unsigned char>(ch) == blank);
    if (!m_drawable || paintsNothing || !holds(column, row)) {
        return;
    }
    // Shifting by the margin makes the corner cell (-2, -2) index 0; with 80 columns, (0, 0)
    // becomes 2 * 84 + 2 = 170.
    const long long index = static_cast<long long>(row + margin) * getTexelColumns() + (column + margin);
    std::uint8_t glyphColor = none;
    std::uint8_t tileColor = none;
    // An equal index is a cell drawn twice, a smaller one a cell out of order. The foreground is
    // looked up even for a blank cell, so it takes a palette entry there too.
    if (index <= m_lastIndex || !indexOf(foreground, glyphColor) || !indexOf(background, tileColor)) {
        refuse();
        return;
    }
    const bool hasGlyph = glyphColor != none && static_cast<unsigned char>(ch) != blank;
    // Size 0 means no glyph yet; the first glyph sets the size that the rest must match.
    if (hasGlyph && m_characterSize != 0 && characterSize != m_characterSize) {
        refuse();
        return;
    }
    if (hasGlyph) {
        m_characterSize = characterSize;
    }
    std::uint8_t* const texel = &m_texels[static_cast<std::size_t>(index) * 4];
    texel[0] = hasGlyph ? static_cast<std::uint8_t>(ch) : blank;
    texel[1] = hasGlyph ? glyphColor : 0;
    texel[2] = tileColor;
    m_lastIndex = index;
    m_dirty = true;
    ++m_cellCount;
    // A glyph on a tile counts 2, a bare tile or a glyph without a tile 1.
    m_quadCount += (hasGlyph ? 1 : 0) + (tileColor != none ? 1 : 0);
}

} // namespace qv
