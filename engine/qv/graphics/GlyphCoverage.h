#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderTexture.hpp>

#include <qv/graphics/CellBatch.h>
#include <qv/graphics/GlyphAtlas.h>

namespace qv {

/// Appends one cell to a batch exactly as the batched drawing mode does: its tile, then its glyph.
using CellPainter = std::function<void(CellBatch& batch, sf::Vector2i pixel, char ch, sf::Color foreground,
                                       sf::Color background)>;

/// What the batch puts on screen for one cell of one character size, learnt by letting it draw
/// into a picture and reading the pixels back: the tile's pixel rectangle and, for every byte, the
/// glyph's coverage (the alpha it blends with) per pixel. The rasteriser's sampling of the scaled
/// glyph page and its rules for edges through pixel centres are then reproduced exactly, whatever
/// they are. The picture may show the grid at a whole scale: the coverage is then that of the
/// scaled cell, in the picture's pixels.
class GlyphCoverage {
public:
    /// Draws into the picture (cleared to black between passes), whose view shows the grid's units
    /// at the scale. cellSpacing: whole units at least a cell apart, so that every cell drawn at a
    /// multiple of it lies on whole units as the grid's cells do; the picture must hold a few each
    /// way. False when the tile is not a solid rectangle inside the picture.
    bool learn(sf::RenderTexture& picture, GlyphAtlas& atlas, unsigned characterSize, sf::Vector2i cellSpacing,
               int scale, const CellPainter& paint);
    /// The character size learnt; 0 before.
    unsigned getCharacterSize() const { return m_characterSize; }

    /// Pixels of a cell's tile, from the cell's top-left pixel (its unit corner times the scale);
    /// right and bottom exclusive.
    const sf::IntRect& getTileRect() const { return m_tileRect; }
    /// Every byte's glyph is kept in a slot of this rectangle, given from the cell's top-left pixel:
    /// the box of every glyph quad of the size.
    const sf::IntRect& getSlotRect() const { return m_slotRect; }
    /// The coverage of one row of a byte's glyph, getSlotRect's width long, from the slot's top
    /// row; null outside the slot.
    const sf::Uint8* coverageRow(unsigned char byte, int y) const {
        if (y < 0 || y >= m_slotRect.height) {
            return nullptr;
        }
        const std::size_t row = static_cast<std::size_t>(byte) * static_cast<std::size_t>(m_slotRect.height) +
                                static_cast<std::size_t>(y);
        return &m_coverage[row * static_cast<std::size_t>(m_slotRect.width)];
    }

    /// The columns of a row of a byte's glyph, from the slot's left, outside which its coverage is
    /// 0: [first, end), empty for a row without ink or outside the slot.
    struct Span {
        int first;
        int end;
    };
    Span inkedSpan(unsigned char byte, int y) const {
        if (y < 0 || y >= m_slotRect.height) {
            return Span{0, 0};
        }
        const std::size_t row = static_cast<std::size_t>(byte) * static_cast<std::size_t>(m_slotRect.height) +
                                static_cast<std::size_t>(y);
        return Span{m_spans[row * 2], m_spans[row * 2 + 1]};
    }

    /// The picture as it stands, top row first.
    static sf::Image readBack(sf::RenderTexture& picture);

private:
    bool learnTile(sf::RenderTexture& picture, sf::Vector2i cellSpacing, int scale, const CellPainter& paint);
    void learnGlyphs(sf::RenderTexture& picture, sf::FloatRect unitBox, sf::Vector2i cellSpacing, int scale,
                     const CellPainter& paint);
    void copySlot(const sf::Image& picture, sf::Vector2i origin, int byte);
    void findSpans();

    unsigned m_characterSize = 0;
    sf::IntRect m_tileRect;
    sf::IntRect m_slotRect;
    /// Slot after slot in byte order, row by row, one coverage byte per pixel.
    std::vector<sf::Uint8> m_coverage;
    /// For every row of every slot, its inked span's first and end columns.
    std::vector<std::uint16_t> m_spans;
};

} // namespace qv
