#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderWindow.hpp>

#include "CellBatch.h"
#include "GlyphAtlas.h"

namespace qv {

// Appends one cell to a batch exactly as the batched drawing mode does: its tile, then its glyph.
using CellPainter = std::function<void(CellBatch& batch, sf::Vector2i pixel, char ch, sf::Color foreground,
                                       sf::Color background)>;

// What the batch puts on screen for one cell, learnt by letting it draw into the window and
// reading the pixels back: the tile's pixel rectangle and, for every byte, the glyph's coverage
// (the alpha it blends with) per pixel. The rasteriser's sampling of the scaled glyph page and its
// rules for edges through pixel centres are then reproduced exactly, whatever they are.
class GlyphCoverage {
public:
    // Draws into the window's back buffer (cleared to black between passes) and leaves it black.
    // cellSize: whole pixels; the grid must hold a few cells each way. False when the tile is not
    // a solid rectangle inside the window.
    bool learn(sf::RenderWindow& window, GlyphAtlas& atlas, unsigned characterSize, sf::Vector2i cellSize,
               const CellPainter& paint);

    // Pixels of a cell's tile, from the cell's top-left pixel; right and bottom exclusive.
    const sf::IntRect& getTileRect() const { return m_tileRect; }
    // Every byte's glyph is kept in a slot of this rectangle, given from the cell's top-left pixel:
    // the box of every glyph quad of the size.
    const sf::IntRect& getSlotRect() const { return m_slotRect; }
    // The coverage of one row of a byte's glyph, getSlotRect's width long, from the slot's top
    // row; null outside the slot.
    const sf::Uint8* coverageRow(unsigned char byte, int y) const {
        if (y < 0 || y >= m_slotRect.height) {
            return nullptr;
        }
        const std::size_t row = static_cast<std::size_t>(byte) * static_cast<std::size_t>(m_slotRect.height) +
                                static_cast<std::size_t>(y);
        return &m_coverage[row * static_cast<std::size_t>(m_slotRect.width)];
    }

    // The window's back buffer as it stands, top row first.
    static sf::Image readBack(sf::RenderWindow& window);

private:
    bool learnTile(sf::RenderWindow& window, sf::Vector2i cellSize, const CellPainter& paint);
    void learnGlyphs(sf::RenderWindow& window, sf::Vector2i cellSize, const CellPainter& paint);
    void copySlot(const sf::Image& picture, sf::Vector2i origin, int byte);

    sf::IntRect m_tileRect;
    sf::IntRect m_slotRect;
    // Slot after slot in byte order, row by row, one coverage byte per pixel.
    std::vector<sf::Uint8> m_coverage;
};

} // namespace qv
