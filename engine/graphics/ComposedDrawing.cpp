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

void ComposedDrawing::record(long long column, long long row, char ch, sf::Color foreground, sf::Color background,
                             unsigned characterSize) {
    // Far off the screen: the grid skips such cells anyway.
    constexpr long long far = 1 << 20;
    if (column > -far && column < far && row > -far && row < far) {
        m_grid.add(static_cast<int>(column), static_cast<int>(row), ch, foreground, background, characterSize);
    }
}

bool ComposedDrawing::draw(GameWindow& window, const GridLayout& layout, GlyphAtlas& atlas, BatchedDrawing& batch) {
    if (!shouldCompose(window, layout) || !ready(window, layout, atlas, batch)) {
        return false;
    }
    m_compositor.draw(*window.get(), m_grid, m_coverage, wholeCellSize(layout), window.getClearColor());
    ++m_composedFrames;
    return true;
}

// The compositor writes every pixel of the picture from its cells and the colour of the clear, so it
// needs a freshly cleared buffer, the picture unscaled in the window, whole-pixel cells (the batch
// then puts every cell at the same offsets) and one glyph page, the tiles'.
bool ComposedDrawing::shouldCompose(const GameWindow& window, const GridLayout& layout) const {
    if (m_use == GridComposition::never || !window.isOpen() || !window.isFreshlyCleared() || !m_grid.isDrawable() ||
        m_grid.isEmpty()) {
        return false;
    }
    if (m_use == GridComposition::automatic && m_grid.getQuadCount() < composedQuadThreshold) {
        return false;
    }
    const unsigned characterSize = m_grid.getCharacterSize();
    const bool onePage = characterSize == 0 || characterSize == layout.tileCharacterSize;
    const bool sameGrid = m_grid.getTexelColumns() == layout.cells.x + 2 * CellGrid::margin &&
                          m_grid.getTexelRows() == layout.cells.y + 2 * CellGrid::margin;
    return onePage && window.isUnscaled() && sameGrid && window.getClearColor().a == 255 &&
           isWhole(layout.cellSize.x) && isWhole(layout.cellSize.y);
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
    // The compositor reads the tile's cell and the one before it each way: all must lie in the grid.
    const sf::IntRect& tile = m_coverage.getTileRect();
    const sf::Vector2u picture = window.getSize();
    const auto firstTile = [](int corner, int size) { return static_cast<int>(std::floor(-corner / float(size))); };
    const auto lastTile = [](int corner, int size, int extent) {
        return static_cast<int>(std::floor((extent - 1 - corner) / float(size)));
    };
    const bool inGrid = firstTile(tile.left, cellSize.x) - 1 >= -CellGrid::margin &&
                        firstTile(tile.top, cellSize.y) - 1 >= -CellGrid::margin &&
                        lastTile(tile.left, cellSize.x, static_cast<int>(picture.x)) < layout.cells.x + CellGrid::margin &&
                        lastTile(tile.top, cellSize.y, static_cast<int>(picture.y)) < layout.cells.y + CellGrid::margin;
    return inGrid && m_compositor.matchesBatch(window, m_coverage, cellSize, layout.cells, characterSize, paint);
}

} // namespace qv
