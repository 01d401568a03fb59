#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <qv/graphics/BlendTables.h>
#include <qv/graphics/GlyphCoverage.h>
#include <qv/graphics/HelperThread.h>
#include <qv/graphics/PictureBlit.h>
#include <qv/graphics/QueuedCell.h>

namespace qv {

/// How a composed picture is laid out: the grid's picture in units (one unit a pixel at 1x), the
/// whole number of pixels per unit it is composed at, and whether, drawn at another size than that,
/// it is smoothed.
struct PictureLayout {
    sf::Vector2i units;
    int scale = 1;
    bool smooth = false;
};

/// Draws a whole frame of cells by composing the picture on the processor and handing it to the
/// target: copied texel for pixel where the target shows the picture at the scale it was composed at
/// (PictureBlit), else as one textured quad over the picture's units. The cells are painted in the order they
/// were drawn, as the batch's quads are: a tile overwrites its rectangle, a glyph blends its learnt
/// coverage over whatever lies below, rounding as the software rasteriser's 8-bit blending does. So
/// any frame can be composed: overdraw, see-through tiles, text over tiles, cells in any order,
/// glyphs of every character size learnt. The picture is painted in bands of rows, one thread each.
/// Every pixel of the picture is written, so the frame must start on a cleared buffer.
class GridCompositor {
public:
    /// cells: opaque or fully transparent colours, glyphs of a character size in coverages (each
    /// learnt at the layout's scale); the target's view shows the picture's units.
    void draw(sf::RenderTarget& target, const std::vector<QueuedCell>& cells,
              const std::vector<GlyphCoverage>& coverages, const PictureLayout& layout, sf::Color clearColor);

    /// Shows the picture composed last again, as it stands, for a target like the last.
    void redraw(sf::RenderTarget& target, const PictureLayout& layout) { present(target, layout, false); }

    /// Rows of the picture are painted in one band on the caller's thread, or in two, the second on
    /// a helper thread; small pictures take one.
    void setBands(int bands) { m_bands = bands < 2 ? 1 : 2; }
    int getBands() const { return m_bands; }

    /// Draws a probe frame (every byte in every colour, bare glyphs and glyphs on tiles, see-through
    /// cells, cells across every edge, then cells over them out of order) both through the batch and
    /// composed here, into the picture, and compares the pixels: the rounding copied is the software
    /// rasteriser's, and another driver may blend or sample otherwise. tilePaint and glyphPaint draw
    /// a cell on a tile and a bare glyph as the batch does, with the first and the last coverage's
    /// character size.
    bool matchesBatch(sf::RenderTexture& picture, const std::vector<GlyphCoverage>& coverages,
                      const PictureLayout& layout, sf::Vector2f cellSize, sf::Vector2i cells,
                      const CellPainter& tilePaint, const CellPainter& glyphPaint);

private:
    using Pixel = std::array<std::uint8_t, 4>;

    void paint(int height);
    /// A rectangle given from a cell's top-left pixel, placed in the picture: its corner, and the
    /// columns [left, right) and rows [from, to) of it inside the picture and rows [top, bottom).
    struct Placed {
        long long x = 0;
        long long y = 0;
        long long left = 0;
        long long right = 0;
        long long from = 0;
        long long to = 0;
    };

    Placed place(const QueuedCell& cell, const sf::IntRect& rect, int top, int bottom) const;
    /// Paints rows [top, bottom) of the picture.
    void paintBand(int top, int bottom, BlendTables& tables);
    void paintTile(const QueuedCell& cell, int top, int bottom);
    void paintGlyph(const QueuedCell& cell, const GlyphCoverage& coverage, int top, int bottom, BlendTables& tables);
    const GlyphCoverage* coverageFor(unsigned characterSize) const;
    /// changed: the pixels differ from those handed over last.
    void present(sf::RenderTarget& target, const PictureLayout& layout, bool changed);
    void drawQuad(sf::RenderTarget& target, const PictureLayout& layout, bool changed);
    /// A colour in the byte order of the picture being composed.
    Pixel toPixel(sf::Color color) const;
    std::uint32_t toWord(sf::Color color) const;

    int m_bands = 2;
    /// What the frame being composed reads.
    const std::vector<QueuedCell>* m_cells = nullptr;
    const std::vector<GlyphCoverage>* m_coverages = nullptr;
    int m_scale = 1;
    sf::Vector2u m_size;
    Pixel m_clear{};
    /// Whether the picture is composed blue first, for the copy; otherwise red first, for the quad.
    bool m_blueFirst = false;
    std::vector<std::uint8_t> m_pixels;
    /// Made on first use: a texture takes a display connection, which a headless game has not.
    std::unique_ptr<sf::Texture> m_picture;
    PictureBlit m_blit;
    HelperThread m_helper;
    /// One per band, as the bands run side by side.
    std::array<BlendTables, 2> m_blendTables;
};

} // namespace qv
