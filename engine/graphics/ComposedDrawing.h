#pragma once

#include <array>
#include <vector>

#include <SFML/Graphics/Color.hpp>
#include <SFML/System/Vector2.hpp>

#include "BatchedDrawing.h"
#include "GameWindow.h"
#include "GlyphAtlas.h"
#include "GlyphCoverage.h"
#include "GridCompositor.h"
#include "QueuedCell.h"

namespace qv {

// When a batched frame is composed on the processor instead of drawn quad by quad (same pixels: the
// composition is used only where it was found to give them): automatic when the frame is dense
// enough for composing to be the faster; always whenever it can; never.
enum class GridComposition : int {
    automatic = 0,
    always = 1,
    never = 2,
};

// The grid of cells and picture sizes a frame is drawn for.
struct GridLayout {
    sf::Vector2i cells;
    sf::Vector2f cellSize;
    // The character size of glyphs on tiles, whose page the compositor learns.
    unsigned tileCharacterSize = 0;
};

// The frame's drawing calls, kept until it is flushed, and the composed way they reach the window:
// a frame that qualifies is composed on the processor as one picture (GridCompositor); any other
// is handed to the batch then. Before the first use for a grid and window, the compositor learns
// the batch's pixels and is kept only if a probe frame comes out identical both ways.
class ComposedDrawing {
public:
    void setUse(GridComposition use) { m_use = use; }
    GridComposition getUse() const { return m_use; }
    // Frames composed since the count was last reset.
    long long getComposedFrameCount() const { return m_composedFrames; }
    void resetComposedFrameCount() { m_composedFrames = 0; }

    // Forgets the frame's cells.
    void reset();
    // The next use learns the batch's pixels again (another font or window).
    void forgetCalibration() { m_calibrationKey = {}; }
    // A drawing call, in drawing order.
    void record(const QueuedCell& cell);
    const std::vector<QueuedCell>& getCells() const { return m_cells; }

    // Composes the frame recorded so far into the window when it can and should; false leaves the
    // frame to the batch. The window's buffer must not have been drawn on since its last clear.
    bool draw(GameWindow& window, const GridLayout& layout, GlyphAtlas& atlas, BatchedDrawing& batch);

private:
    bool shouldCompose(const GameWindow& window, const GridLayout& layout) const;
    bool ready(GameWindow& window, const GridLayout& layout, GlyphAtlas& atlas, BatchedDrawing& batch);
    bool calibrate(sf::RenderWindow& window, const GridLayout& layout, GlyphAtlas& atlas, BatchedDrawing& batch);

    GridComposition m_use = GridComposition::automatic;
    std::vector<QueuedCell> m_cells;
    // Whether every call so far can be composed: opaque or fully transparent colours, and glyphs of
    // one character size.
    bool m_composable = true;
    unsigned m_characterSize = 0;
    int m_quadCount = 0;
    GridCompositor m_compositor;
    GlyphCoverage m_coverage;
    // What the coverage was learnt for (character size, cell and window size), and whether the
    // compositor then matched the batch; a new key learns again.
    std::array<int, 5> m_calibrationKey{};
    bool m_ready = false;
    long long m_composedFrames = 0;
};

} // namespace qv
