#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Texture.hpp>

#include "CellGrid.h"
#include "GlyphCoverage.h"

namespace qv {

// Draws a whole frame of cells by composing the picture on the processor and handing it to the
// window as one textured quad. Per pixel it takes the cell whose tile covers it and the glyphs
// whose ink reaches it, and blends them in the order the batch draws them, rounding as the
// software rasteriser's 8-bit blending does. The cell's data is looked up once per cell, not per
// pixel, and a pixel on a tile costs one coverage read and one table read: far less than the
// rasteriser's work per quad, or per pixel in a fragment program. Every pixel of the picture is
// written, so the frame must start on a cleared buffer.
class GridCompositor {
public:
    // cellSize in whole pixels; the target's view maps one unit to one pixel from its top-left.
    void draw(sf::RenderTarget& target, const CellGrid& grid, const GlyphCoverage& coverage, sf::Vector2i cellSize,
              sf::Color clearColor);

    // Draws a probe frame (every byte in every colour, see-through cells, cells across every edge)
    // both through the batch and composed here, on the window's back buffer, and compares the
    // pixels: the rounding copied is the software rasteriser's, and another driver may blend or
    // sample otherwise. Leaves the buffer to be cleared.
    bool matchesBatch(sf::RenderWindow& window, const GlyphCoverage& coverage, sf::Vector2i cellSize,
                      sf::Vector2i cells, unsigned characterSize, const CellPainter& paint);

private:
    using Pixel = std::array<std::uint8_t, 4>;

    void compose(const CellGrid& grid, const GlyphCoverage& coverage, sf::Vector2i cellSize, sf::Vector2u size);
    void composeCell(sf::Vector2i cell, sf::Vector2i cellSize);
    void composeTiledRow(const std::uint8_t* own, sf::Vector2i from, int left, int right, std::uint8_t* out);
    void composeSeeThroughRow(sf::Vector2i cell, sf::Vector2i cellSize, int y, int left, int right,
                              std::uint8_t* out) const;
    const std::uint8_t* texelAt(sf::Vector2i cell) const;
    // The 256 blends of one glyph colour over one tile colour, by coverage; built once per frame.
    const Pixel* rampFor(std::uint8_t glyphColor, std::uint8_t tileColor);

    // What the frame being composed reads.
    const CellGrid* m_grid = nullptr;
    const GlyphCoverage* m_coverage = nullptr;
    sf::Vector2u m_size;
    Pixel m_clear{};
    std::vector<Pixel> m_palette;

    std::vector<Pixel> m_ramps;
    std::vector<long long> m_rampFrames;
    long long m_frame = 0;
    std::vector<std::uint8_t> m_pixels;
    // Made on first use: a texture takes a display connection, which a headless game has not.
    std::unique_ptr<sf::Texture> m_picture;
};

} // namespace qv
