#pragma once

#include <array>
#include <vector>

#include <SFML/Graphics/Color.hpp>
#include <SFML/System/Vector2.hpp>

#include <qv/graphics/BatchedDrawing.h>
#include <qv/graphics/CellShape.h>
#include <qv/graphics/GameWindow.h>
#include <qv/graphics/GlyphAtlas.h>
#include <qv/graphics/GlyphCoverage.h>
#include <qv/graphics/GridCompositor.h>
#include <qv/graphics/QueuedCell.h>

namespace qv {

/// When a batched frame is composed on the processor instead of drawn quad by quad (same pixels: the
/// composition is used only where it was found to give them): automatic when the frame is dense
/// enough for composing to be the faster, repeats the last, or is shown at a scale that is not
/// whole; always whenever it can; never.
enum class GridComposition : int {
    automatic = 0,
    always = 1,
    never = 2,
};

/// The grid of cells and picture sizes a frame is drawn for.
struct GridLayout {
    sf::Vector2i cells;
    /// The cell the picture is drawn with.
    CellShape shape;
    /// The picture in units (its pixels at 1x).
    sf::Vector2i picture;
    /// Character sizes of glyphs on tiles and of bare glyphs, whose pages the compositor learns.
    unsigned tileCharacterSize = 0;
    unsigned glyphCharacterSize = 0;
};

/// The frame's drawing calls, kept until it is flushed, and the composed way they reach the window:
/// a frame that qualifies is composed on the processor as one picture (GridCompositor); any other
/// is handed to the batch then. In a window that shows the picture at a whole scale the picture is
/// composed at the window's pixels, and is the batch's to the pixel; at any other scale it is
/// composed at the picture's own size (the batch's pixels at 1x) and scaled, smoothed, as it is
/// drawn: then near the batch's, not equal. A frame identical to the last (a still screen) is
/// composed, however few its cells, and shown again rather than composed again. Before the first use for a grid and scale, the compositor learns the batch's pixels on a
/// picture of its own and is kept only if a probe frame comes out identical both ways.
class ComposedDrawing {
public:
    void setUse(GridComposition use) { m_use = use; }
    GridComposition getUse() const { return m_use; }
    /// Frames composed since the count was last reset.
    long long getComposedFrameCount() const { return m_composedFrames; }
    void resetComposedFrameCount() { m_composedFrames = 0; }
    GridCompositor& getCompositor() { return m_compositor; }

    /// Forgets the frame's cells.
    void reset();
    /// The next use learns the batch's pixels again (another font or window).
    void forgetCalibration() { m_calibrationKey = {}; }
    /// A drawing call, in drawing order.
    void record(const QueuedCell& cell);
    const std::vector<QueuedCell>& getCells() const { return m_cells; }

    /// Composes the frame recorded so far into the window when it can and should; false leaves the
    /// frame to the batch. The window's buffer must not have been drawn on since its last clear.
    bool draw(GameWindow& window, const GridLayout& layout, GlyphAtlas& atlas, BatchedDrawing& batch);

    /// How the grid's picture placed in a window so is composed.
    static PictureLayout pictureLayout(sf::Vector2i picture, const sf::FloatRect& placed);

private:
    bool shouldCompose(const GameWindow& window, const GridLayout& layout, const PictureLayout& picture,
                       bool still) const;
    bool ready(const GridLayout& layout, const PictureLayout& picture, GlyphAtlas& atlas, BatchedDrawing& batch);
    bool sameAsLast(const PictureLayout& picture, sf::Color clearColor) const;
    bool calibrate(const GridLayout& layout, const PictureLayout& picture, GlyphAtlas& atlas, BatchedDrawing& batch);

    GridComposition m_use = GridComposition::automatic;
    std::vector<QueuedCell> m_cells;
    /// Whether every call so far can be composed: opaque or fully transparent colours, and glyphs of
    /// at most two character sizes, seen here.
    bool m_composable = true;
    std::array<unsigned, 2> m_characterSizes{};
    int m_quadCount = 0;
    GridCompositor m_compositor;
    /// Learnt for the tile's character size first, then the bare glyphs' when it differs.
    std::vector<GlyphCoverage> m_coverages;
    /// What the coverage was learnt for (character sizes, cell, tile and picture size, scale), and whether
    /// the compositor then matched the batch; a new key learns again.
    std::array<int, 10> m_calibrationKey{};
    bool m_ready = false;
    long long m_composedFrames = 0;
    /// The last frame flushed and how it was shown, and whether the compositor holds its picture:
    /// the same frame again (a still screen) is shown again without being painted.
    std::vector<QueuedCell> m_lastCells;
    PictureLayout m_lastPicture;
    sf::Color m_lastClear;
    bool m_holdsLastPicture = false;
};

} // namespace qv
