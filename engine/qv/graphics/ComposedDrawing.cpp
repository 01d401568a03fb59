#include <qv/graphics/ComposedDrawing.h>

#include <cmath>
#include <cstring>

#include <SFML/Graphics/RenderTexture.hpp>

#include <qv/core/LogManager.h>

namespace qv {

namespace {

// Below this many quads a frame costs the batch less than composing the whole picture (measured
// under the software rasteriser: a level's busiest frame, a few hundred quads, takes 1.2 to 1.3 ms of
// processor time composed against 0.8 ms batched in bench/LevelDrawBench; the densest screen, 8662
// quads, 2.4 to 2.7 ms composed against about 19 ms batched in bench/PeerDrawBench).
constexpr int composedQuadThreshold = 2000;

// Units between cells while learning: whole, and at least a cell.
sf::Vector2i cellSpacing(const GridLayout& layout) {
    const sf::Vector2f cellSize = layout.shape.getSize();
    return sf::Vector2i(static_cast<int>(std::ceil(cellSize.x)), static_cast<int>(std::ceil(cellSize.y)));
}

int floatBits(float value) {
    int bits = 0;
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
}

} // namespace

void ComposedDrawing::reset() {
    m_cells.clear();
    m_composable = true;
    m_characterSizes = {};
    m_quadCount = 0;
}

void ComposedDrawing::record(const QueuedCell& cell) {
    m_cells.push_back(cell);
    const auto seeThrough = [](sf::Color color) { return color.a != 0 && color.a != 255; };
    const bool hasGlyph = cell.foreground.a != 0 && cell.ch != ' ';
    if (seeThrough(cell.foreground) || (cell.onTile && seeThrough(cell.background))) {
        m_composable = false;
    }
    if (hasGlyph && cell.characterSize != m_characterSizes[0] && cell.characterSize != m_characterSizes[1]) {
        if (m_characterSizes[0] == 0) {
            m_characterSizes[0] = cell.characterSize;
        } else if (m_characterSizes[1] == 0) {
            m_characterSizes[1] = cell.characterSize;
        } else {
            m_composable = false;
        }
    }
    m_quadCount += (hasGlyph ? 1 : 0) + (cell.onTile && cell.background.a != 0 ? 1 : 0);
}

PictureLayout ComposedDrawing::pictureLayout(sf::Vector2i picture, const sf::FloatRect& placed) {
    const float scale = placed.width / static_cast<float>(picture.x);
    const bool whole = scale >= 1.0f && scale == std::floor(scale) &&
                       placed.height == static_cast<float>(picture.y) * scale;
    const int pixelsPerUnit = whole ? static_cast<int>(scale) : 1;
    return PictureLayout{picture, pixelsPerUnit, !whole};
}

bool ComposedDrawing::draw(GameWindow& window, const GridLayout& layout, GlyphAtlas& atlas, BatchedDrawing& batch) {
    if (!window.isOpen()) {
        return false;
    }
    const PictureLayout picture = pictureLayout(layout.picture, window.getPlacement());
    const sf::Color clearColor = window.getClearColor();
    const bool still = sameAsLast(picture, clearColor);
    if (!shouldCompose(window, layout, picture, still) || !ready(layout, picture, atlas, batch)) {
        // Kept to see whether the next frame is the same; the batch still reads these.
        m_lastCells = m_cells;
        m_holdsLastPicture = false;
    } else {
        if (still && m_holdsLastPicture) {
            m_compositor.redraw(*window.get(), picture);
        } else {
            m_compositor.draw(*window.get(), m_cells, m_coverages, picture, clearColor);
        }
        // The queue is cleared for the next frame anyway: its vector is reused.
        m_lastCells.swap(m_cells);
        m_holdsLastPicture = true;
        ++m_composedFrames;
    }
    m_lastPicture = picture;
    m_lastClear = clearColor;
    return m_holdsLastPicture;
}

bool ComposedDrawing::sameAsLast(const PictureLayout& picture, sf::Color clearColor) const {
    return clearColor == m_lastClear && picture.units == m_lastPicture.units && picture.scale == m_lastPicture.scale &&
           picture.smooth == m_lastPicture.smooth && m_cells == m_lastCells;
}

// The compositor writes every pixel of the picture from its cells and the colour of the clear, so it
// needs a freshly cleared buffer, and glyphs of the sizes it learnt. Where the scaled picture does
// not give the batch's pixels (a scale that is not whole), every frame it can take is composed, so
// that the look does not change from frame to frame with the count of cells. A still screen is
// composed once and then shown again, which costs less than drawing it quad by quad.
bool ComposedDrawing::shouldCompose(const GameWindow& window, const GridLayout& layout, const PictureLayout& picture,
                                    bool still) const {
    if (m_use == GridComposition::never || !window.isFreshlyCleared() || !m_composable || m_cells.empty() ||
        window.getClearColor().a != 255) {
        return false;
    }
    if (m_use == GridComposition::automatic && !picture.smooth && !still && m_quadCount < composedQuadThreshold) {
        return false;
    }
    for (unsigned size : m_characterSizes) {
        if (size != 0 && size != layout.tileCharacterSize && size != layout.glyphCharacterSize) {
            return false;
        }
    }
    return true;
}

bool ComposedDrawing::ready(const GridLayout& layout, const PictureLayout& picture, GlyphAtlas& atlas,
                            BatchedDrawing& batch) {
    const sf::FloatRect tile = layout.shape.tileRect(sf::Vector2i());
    const std::array<int, 10> key = {static_cast<int>(layout.tileCharacterSize),
                                     static_cast<int>(layout.glyphCharacterSize),
                                     floatBits(layout.shape.getSize().x),
                                     floatBits(layout.shape.getSize().y),
                                     floatBits(tile.left),
                                     floatBits(tile.top),
                                     floatBits(tile.height),
                                     layout.picture.x,
                                     layout.picture.y,
                                     picture.scale};
    if (key != m_calibrationKey) {
        m_calibrationKey = key;
        // Calibrating composes probe pictures.
        m_holdsLastPicture = false;
        m_ready = calibrate(layout, picture, atlas, batch);
        if (m_ready) {
            LogManager::getInstance().logMessage(
                "ComposedDrawing::calibrate(): dense frames are composed on the processor at scale %d.", picture.scale);
        } else {
            LogManager::getInstance().logMessage("ComposedDrawing::calibrate(): dense frames at scale %d stay with the "
                                                 "batch: composing cannot give the batch's pixels here.",
                                                 picture.scale);
        }
    }
    return m_ready;
}

// On a picture of its own at the scale, so that neither the window's size nor its buffer matter.
bool ComposedDrawing::calibrate(const GridLayout& layout, const PictureLayout& picture, GlyphAtlas& atlas,
                                BatchedDrawing& batch) {
    m_coverages.clear();
    if (layout.tileCharacterSize == 0 || layout.glyphCharacterSize == 0) {
        return false;
    }
    sf::RenderTexture target;
    const sf::Vector2u size(static_cast<unsigned>(layout.picture.x * picture.scale),
                            static_cast<unsigned>(layout.picture.y * picture.scale));
    if (!target.create(size.x, size.y)) {
        return false;
    }
    const sf::FloatRect whole(0.0f, 0.0f, static_cast<float>(size.x), static_cast<float>(size.y));
    target.setView(GameWindow::pictureView(layout.picture, size, whole));
    std::vector<unsigned> sizes = {layout.tileCharacterSize};
    if (layout.glyphCharacterSize != layout.tileCharacterSize) {
        sizes.push_back(layout.glyphCharacterSize);
    }
    for (unsigned characterSize : sizes) {
        m_coverages.emplace_back();
        const CellPainter paint = batch.painter(layout.shape, characterSize);
        if (!m_coverages.back().learn(target, atlas, characterSize, cellSpacing(layout), picture.scale, paint)) {
            m_coverages.clear();
            return false;
        }
    }
    // Texel for pixel, as the picture is drawn at this scale.
    const PictureLayout unsmoothed{picture.units, picture.scale, false};
    return m_compositor.matchesBatch(target, m_coverages, unsmoothed, layout.shape.getSize(), layout.cells,
                                     batch.painter(layout.shape, layout.tileCharacterSize),
                                     batch.painter(layout.shape, layout.glyphCharacterSize));
}

} // namespace qv
