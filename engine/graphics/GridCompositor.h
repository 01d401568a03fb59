#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Texture.hpp>

#include "QueuedCell.h"
#include "GlyphCoverage.h"

namespace qv {

// Draws a whole frame of cells by composing the picture on the processor and handing it to the
// window as one textured quad. The cells are painted in the order they were drawn, as the batch's
// quads are: a tile overwrites its rectangle, a glyph blends its learnt coverage over whatever lies
// below, rounding as the software rasteriser's 8-bit blending does. So any frame can be composed:
// overdraw, see-through tiles, text over tiles, cells in any order. The picture is painted in two
// bands of rows on two threads. Every pixel of the picture is written, so the frame must start on
// a cleared buffer.
class GridCompositor {
public:
    // cells: opaque or fully transparent colours, glyphs of the coverage's character size; the
    // target's view maps one unit to one picture pixel from its top-left.
    void draw(sf::RenderTarget& target, const std::vector<QueuedCell>& cells, const GlyphCoverage& coverage,
              sf::Color clearColor);

    // Draws a probe frame (every byte in every colour, see-through cells, cells across every edge,
    // then cells over them out of order) both through the batch and composed here, on the window's
    // back buffer, and compares the pixels: the rounding copied is the software rasteriser's, and
    // another driver may blend or sample otherwise. Leaves the buffer to be cleared.
    bool matchesBatch(sf::RenderWindow& window, const GlyphCoverage& coverage, sf::Vector2f cellSize,
                      sf::Vector2i cells, unsigned characterSize, const CellPainter& paint);

private:
    using Pixel = std::array<std::uint8_t, 4>;

    // Paints rows [top, bottom) of the picture.
    void paintBand(int top, int bottom);
    void paintTile(const QueuedCell& cell, int top, int bottom);
    void paintGlyph(const QueuedCell& cell, int top, int bottom);

    // What the frame being composed reads.
    const std::vector<QueuedCell>* m_cells = nullptr;
    const GlyphCoverage* m_coverage = nullptr;
    sf::Vector2u m_size;
    Pixel m_clear{};
    std::vector<std::uint8_t> m_pixels;
    // Made on first use: a texture takes a display connection, which a headless game has not.
    std::unique_ptr<sf::Texture> m_picture;
};

} // namespace qv
