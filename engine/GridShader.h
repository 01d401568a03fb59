#pragma once

#include <vector>

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Shader.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/Graphics/Vertex.hpp>

#include "CellGrid.h"
#include "GlyphCoverage.h"

namespace qv {

// Draws a whole frame of cells as one picture-sized quad whose fragment program finds, for each
// pixel, the cell whose tile covers it and the glyphs whose ink reaches it, and blends them in the
// order the batch would draw them, rounding as the software rasteriser's 8-bit blending does. Two
// small textures carry the frame: the cells (one texel each) and the glyph coverage learnt from
// the batch. Every pixel of the picture is written, so the frame must start on a cleared buffer.
class GridShader {
public:
    // False when the system has no shaders or the program does not build.
    bool load();
    bool isLoaded() const { return m_loaded; }

    // cellSize in whole pixels; the target's view maps one unit to one pixel from its top-left.
    void draw(sf::RenderTarget& target, const CellGrid& grid, const GlyphCoverage& coverage, sf::Vector2i cellSize,
              sf::Color clearColor);

    // Draws a probe frame (every byte in every colour, see-through cells, cells across every edge)
    // both through the batch and through the program, on the window's back buffer, and compares
    // the pixels: the rounding copied is the software rasteriser's, and another driver may blend
    // or sample otherwise. Leaves the buffer to be cleared.
    bool matchesBatch(sf::RenderWindow& window, const GlyphCoverage& coverage, sf::Vector2i cellSize,
                      sf::Vector2i cells, unsigned characterSize, const CellPainter& paint);

private:
    void upload(const CellGrid& grid);
    void setUniforms(sf::Shader& shader, const CellGrid& grid, const GlyphCoverage& coverage, sf::Vector2i cellSize,
                     float height);
    // The pixels of the picture off every tile, as triangles; returns their count.
    long long collectOffTiles(const CellGrid& grid, const sf::IntRect& tile, sf::Vector2i cellSize,
                              sf::Vector2u picture);

    // Right on tiles only, and cheap; right everywhere.
    sf::Shader m_tiled;
    sf::Shader m_full;
    std::vector<sf::Vertex> m_offTiles;
    sf::Texture m_cells;
    bool m_loaded = false;
};

} // namespace qv
