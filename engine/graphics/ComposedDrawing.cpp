#include "ComposedDrawing.h"

#include <cmath>

#include "LogManager.h"

namespace qv {

namespace {

// Below this many quads a frame costs the batch less than composing the whole picture (measured
// with bench/PeerDrawBench under the software rasteriser: about 4.6 ms per composed frame against
// 2.25 us per batched quad).
constexpr int composedQuadThreshold = 2000;

bool isWhole(float value) {
    return value == std::floor(value);
}

sf::Vector2i wholeCellSize(const GridLayout& layout) {
    return sf::Vector2i(static_cast<int>(layout.cellSize.x), static_cast<int>(layout.cellSize.y));
}

} // namespace

void ComposedDrawing::reset() {
    m_cells.clear();
    m_composable = true;
    m_characterSize = 0;
    m_quadCount = 0;
}

void ComposedDrawing::record(const QueuedCell& cell) {
    m_cells.push_back(cell);
    const auto seeThrough = [](sf::Color color) { return color.a != 0 && color.a != 255; };
    const bool hasGlyph = cell.foreground.a != 0 && cell.ch != ' ';
    if (seeThrough(cell.foreground) || (cell.onTile && seeThrough(cell.background)) ||
        (hasGlyph && m_characterSize != 0 && cell.characterSize != m_characterSize)) {
        m_composable = false;
    }
    if (hasGlyph) {
        m_characterSize = cell.characterSize;
    }
    m_quadCount += (hasGlyph ? 1 : 0) + (cell.onTile && cell.background.a != 0 ? 1 : 0);
}

bool ComposedDrawing::draw(GameWindow& window, const GridLayout& layout, GlyphAtlas& atlas, BatchedDrawing& batch) {
    if (!shouldCompose(window, layout) || !ready(window, layout, atlas, batch)) {
        return false;
    }
    m_compositor.draw(*window.get(), m_cells, m_coverage, window.getClearColor());
    ++m_composedFrames;
    return true;
}

// The compositor writes every pixel of the picture from its cells and the colour of the clear, so it
// needs a freshly cleared buffer, the picture unscaled in the window, whole-pixel cells (the
// coverage is learnt for them) and one glyph page, the tiles'.
bool ComposedDrawing::shouldCompose(const GameWindow& window, const GridLayout& layout) const {
    if (m_use == GridComposition::never || !window.isOpen() || !window.isFreshlyCleared() || !m_composable ||
        m_cells.empty()) {
        return false;
    }
    if (m_use == GridComposition::automatic && m_quadCount < composedQuadThreshold) {
        return false;
    }
    const bool onePage = m_characterSize == 0 || m_characterSize == layout.tileCharacterSize;
    return onePage && window.isUnscaled() && window.getClearColor().a == 255 && isWhole(layout.cellSize.x) &&
           isWhole(layout.cellSize.y);
}

bool ComposedDrawing::ready(GameWindow& window, const GridLayout& layout, GlyphAtlas& atlas, BatchedDrawing& batch) {
    const sf::Vector2u size = window.get()->getSize();
    const sf::Vector2i cellSize = wholeCellSize(layout);
    const std::array<int, 5> key = {static_cast<int>(layout.tileCharacterSize), cellSize.x, cellSize.y,
                                    static_cast<int>(size.x), static_cast<int>(size.y)};
    if (key != m_calibrationKey) {
        m_calibrationKey = key;
        m_ready = calibrate(*window.get(), layout, atlas, batch);
        // Learning drew on the buffer; the frame starts again from the clear it expects.
        window.clear(window.getClearColor());
        LogManager::getInstance().logMessage("ComposedDrawing::calibrate(): dense frames %s.",
                                             m_ready ? "are composed on the processor"
                                                     : "stay with the batch: composing "
                                                       "cannot give the batch's pixels here");
    }
    return m_ready;
}

bool ComposedDrawing::calibrate(sf::RenderWindow& window, const GridLayout& layout, GlyphAtlas& atlas,
                                BatchedDrawing& batch) {
    const unsigned characterSize = layout.tileCharacterSize;
    const sf::Vector2i cellSize = wholeCellSize(layout);
    const CellPainter paint = batch.painter(layout.cellSize, characterSize);
    if (!m_coverage.learn(window, atlas, characterSize, cellSize, paint)) {
        return false;
    }
    return m_compositor.matchesBatch(window, m_coverage, layout.cellSize, layout.cells, characterSize, paint);
}

} // namespace qv
