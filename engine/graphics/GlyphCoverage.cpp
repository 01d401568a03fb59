/*
 * Learns how a painter's cells come out in pixels by drawing them into the window and reading its
 * buffer back. A learning run first takes the box around the visible glyph quads as the slot, then
 * measures one white tile, then draws the 256 byte values in white on black, as many to a page as
 * fit. Each page is read back once and cut into slots of the coverage table. The steps must run in
 * this order: the glyph pass relies on the slot, on sizes already checked and on the black buffer
 * the tile pass leaves behind.
 */
#include "GlyphCoverage.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace qv {

namespace {

// The bounding box of every glyph quad of the size, from a cell's top-left pixel.
sf::IntRect quadBox(GlyphAtlas& atlas, unsigned characterSize) {
    // Starting from zero keeps the cell's own corner in the box, so left and top never exceed 0,
    // even when each quad starts further in.
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    for (int byte = 0; byte < 256; ++byte) {
        const GlyphQuad* const quad = atlas.glyph(static_cast<char>(byte), characterSize);
        if (quad != nullptr && quad->visible) {
            left = std::min(left, quad->left);
            top = std::min(top, quad->top);
            right = std::max(right, quad->right);
            bottom = std::max(bottom, quad->bottom);
        }
    }
    // Rounding goes outwards so that partly covered edge pixels stay inside: -1.2 to 8.4 becomes x
    // = -2 with width 11.
    const int x = static_cast<int>(std::floor(left));
    const int y = static_cast<int>(std::floor(top));
    return sf::IntRect(x, y, static_cast<int>(std::ceil(right)) - x, static_cast<int>(std::ceil(bottom)) - y);
}

// Whole cells between glyphs drawn side by side while learning, so that no two quads touch.
int cellsApart(int extent, int cellSize) {
    // The step in pixels always exceeds the extent: 20 pixels over cells of 10 gives 3 cells,
    // where 2 would let neighbours touch.
    return extent / cellSize + 1;
}

// The first cell whose box, reaching before from the cell's corner, stays inside the picture.
int firstCell(int before, int cellSize) {
    // Rounds up: a box reaching 5 pixels before the corner with cells of 8 starts at cell 1, so
    // its edge lands on pixel 3.
    return before >= 0 ? 0 : (-before + cellSize - 1) / cellSize;
}

} // namespace

sf::Image GlyphCoverage::readBack(sf::RenderWindow& window) {
    sf::Texture capture;
    capture.create(window.getSize().x, window.getSize().y);
    capture.update(window);
    return capture.copyToImage();
}

bool GlyphCoverage::learn(sf::RenderWindow& window, GlyphAtlas& atlas, unsigned characterSize,
                          sf::Vector2i cellSize, const CellPainter& paint) {
    m_slotRect = quadBox(atlas, characterSize);
    const sf::Vector2u size = window.getSize();
    // Three spare cells cover the rounding up to the first cell, so the first glyph of a page fits
    // without another test.
    const bool roomForOne = m_slotRect.width + cellSize.x * 3 <= static_cast<int>(size.x) &&
                            m_slotRect.height + cellSize.y * 3 <= static_cast<int>(size.y);
    // The size tests come first because the glyph pass divides by the cell size, and nothing is
    // drawn when they fail.
    if (cellSize.x <= 0 || cellSize.y <= 0 || !roomForOne || !learnTile(window, cellSize, paint)) {
        return false;
    }
    learnGlyphs(window, cellSize, paint);
    return true;
}

bool GlyphCoverage::learnTile(sf::RenderWindow& window, sf::Vector2i cellSize, const CellPainter& paint) {
    // One cell in from the corner, so a tile that starts left of or above its cell is still seen.
    const sf::Vector2i origin(cellSize.x, cellSize.y);
    window.clear(sf::Color::Black);
    CellBatch batch;
    paint(batch, origin, ' ', sf::Color::Transparent, sf::Color::White);
    batch.draw(window);
    const sf::Image picture = readBack(window);
    window.clear(sf::Color::Black);
    int left = INT_MAX;
    int top = INT_MAX;
    int right = INT_MIN;
    int bottom = INT_MIN;
    int painted = 0;
    for (unsigned y = 0; y < picture.getSize().y; ++y) {
        for (unsigned x = 0; x < picture.getSize().x; ++x) {
            const sf::Color pixel = picture.getPixel(x, y);
            if (pixel == sf::Color::Black) {
                continue;
            }
            // An in-between shade means a blended edge or colour, which a plain rectangle cannot
            // reproduce.
            if (pixel != sf::Color::White) {
                return false;
            }
            ++painted;
            left = std::min(left, static_cast<int>(x));
            top = std::min(top, static_cast<int>(y));
            right = std::max(right, static_cast<int>(x) + 1);
            bottom = std::max(bottom, static_cast<int>(y) + 1);
        }
    }
    m_tileRect = sf::IntRect(left - origin.x, top - origin.y, right - left, bottom - top);
    // A tile that reaches the picture's edge may have been cut by it.
    const bool inside = left > 0 && top > 0 && right < static_cast<int>(picture.getSize().x) &&
                        bottom < static_cast<int>(picture.getSize().y);
    // Equal count and area rule out holes: a 10 by 15 box needs exactly 150 white pixels.
    return painted > 0 && inside && painted == m_tileRect.width * m_tileRect.height;
}

void GlyphCoverage::learnGlyphs(sf::RenderWindow& window, sf::Vector2i cellSize, const CellPainter& paint) {
    const sf::Vector2i step(cellsApart(m_slotRect.width, cellSize.x), cellsApart(m_slotRect.height, cellSize.y));
    const sf::Vector2i first(firstCell(m_slotRect.left, cellSize.x), firstCell(m_slotRect.top, cellSize.y));
    const sf::Vector2u size = window.getSize();
    const auto fits = [&](int cell, int extent, int start, int cellLength, unsigned length) {
        return cell * cellLength + start + extent <= static_cast<int>(length);
    };
    // Zeroed on each run, since copySlot skips pixels without coverage.
    m_coverage.assign(static_cast<std::size_t>(m_slotRect.width * m_slotRect.height) * 256, 0);
    std::vector<std::pair<sf::Vector2i, int>> placed;
    sf::Vector2i cell = first;
    for (int byte = 0; byte < 256; ++byte) {
        const sf::Vector2i origin(cell.x * cellSize.x, cell.y * cellSize.y);
        CellBatch batch;
        paint(batch, origin, static_cast<char>(byte), sf::Color::White, sf::Color::Transparent);
        batch.draw(window);
        placed.emplace_back(origin, byte);
        cell.x += step.x;
        // With a window 100 wide, cells of 10 and a slot from -2 of width 14, glyphs go to cells
        // 1, 3, 5 and 7; cell 9 would end at 102, so the row wraps.
        if (!fits(cell.x, m_slotRect.width, m_slotRect.left, cellSize.x, size.x)) {
            cell.x = first.x;
            cell.y += step.y;
        }
        const bool full = !fits(cell.y, m_slotRect.height, m_slotRect.top, cellSize.y, size.y);
        // The last byte also ends a page, or a partly filled one would never be read.
        if (full || byte == 255) {
            const sf::Image picture = readBack(window);
            for (const auto& glyph : placed) {
                copySlot(picture, glyph.first, glyph.second);
            }
            placed.clear();
            // Without this clear the next page's slots would pick up glyphs of this one; after the
            // last page it leaves the buffer black.
            window.clear(sf::Color::Black);
            cell = first;
        }
    }
}

void GlyphCoverage::copySlot(const sf::Image& picture, sf::Vector2i origin, int byte) {
    for (int y = 0; y < m_slotRect.height; ++y) {
        for (int x = 0; x < m_slotRect.width; ++x) {
            // White blended onto black leaves the coverage itself in each colour channel, so red
            // alone is enough.
            const sf::Uint8 coverage = picture
                                           .getPixel(static_cast<unsigned>(origin.x + m_slotRect.left + x),
                                                     static_cast<unsigned>(origin.y + m_slotRect.top + y))
                                           .r;
            if (coverage == 0) {
                continue;
            }
            // Same layout as coverageRow reads: with a 14 by 20 slot, byte 65, y 3, x 2 lands at
            // (65 * 20 + 3) * 14 + 2 = 18244.
            m_coverage[(static_cast<std::size_t>(byte * m_slotRect.height + y)) * m_slotRect.width + x] = coverage;
        }
    }
}

} // namespace qv
