#include "GridCompositor.h"

#include <algorithm>
#include <cstring>

#include <SFML/Graphics/RenderStates.hpp>
#include <SFML/Graphics/Vertex.hpp>

namespace qv {

namespace {

// x * y / 255 as the software rasteriser's 8-bit blending rounds it.
int blendProduct(int x, int y) {
    const int product = x * y;
    return (product + (product >> 8) + 128) >> 8;
}

std::uint8_t blendChannel(int destination, int source, int alpha) {
    return static_cast<std::uint8_t>(std::min(255, blendProduct(source, alpha) + blendProduct(destination, 255 - alpha)));
}

int floorDivide(int value, int divisor) {
    return value >= 0 ? value / divisor : -((-value + divisor - 1) / divisor);
}

// The probe's colours: the eight named ones, one other, and see-through.
const sf::Color probeColors[] = {sf::Color::Black, sf::Color::Red,     sf::Color::Green,      sf::Color::Yellow,
                                 sf::Color::Blue,  sf::Color::Magenta, sf::Color::Cyan,       sf::Color::White,
                                 sf::Color(40, 90, 160), sf::Color::Transparent};

bool samePixels(const sf::Image& a, const sf::Image& b) {
    const sf::Vector2u size = a.getSize();
    return size == b.getSize() && std::memcmp(a.getPixelsPtr(), b.getPixelsPtr(), size.x * size.y * 4) == 0;
}

} // namespace

void GridCompositor::draw(sf::RenderTarget& target, const CellGrid& grid, const GlyphCoverage& coverage,
                          sf::Vector2i cellSize, sf::Color clearColor) {
    const sf::Vector2u size = target.getSize();
    m_clear = Pixel{clearColor.r, clearColor.g, clearColor.b, 255};
    compose(grid, coverage, cellSize, size);
    if (!m_picture) {
        m_picture = std::make_unique<sf::Texture>();
    }
    if (m_picture->getSize() != size) {
        m_picture->create(size.x, size.y);
        m_picture->setSmooth(false);
    }
    m_picture->update(m_pixels.data());
    const float width = static_cast<float>(size.x);
    const float height = static_cast<float>(size.y);
    const sf::Vertex quad[] = {sf::Vertex(sf::Vector2f(0.0f, 0.0f), sf::Vector2f(0.0f, 0.0f)),
                               sf::Vertex(sf::Vector2f(width, 0.0f), sf::Vector2f(width, 0.0f)),
                               sf::Vertex(sf::Vector2f(0.0f, height), sf::Vector2f(0.0f, height)),
                               sf::Vertex(sf::Vector2f(width, height), sf::Vector2f(width, height))};
    sf::RenderStates states(sf::BlendNone);
    states.texture = m_picture.get();
    target.draw(quad, 4, sf::TriangleStrip, states);
}

// Tiles abut, so every pixel lies in the area of exactly one cell's tile (on it, or in the rows
// below it that no tile covers): the picture is composed area by area.
void GridCompositor::compose(const CellGrid& grid, const GlyphCoverage& coverage, sf::Vector2i cellSize,
                             sf::Vector2u size) {
    m_grid = &grid;
    m_coverage = &coverage;
    m_size = size;
    ++m_frame;
    m_palette.clear();
    for (const sf::Color& color : grid.getPalette()) {
        m_palette.push_back(Pixel{color.r, color.g, color.b, 255});
    }
    m_pixels.resize(static_cast<std::size_t>(size.x) * size.y * 4);
    const sf::IntRect& tile = coverage.getTileRect();
    const int lastColumn = floorDivide(static_cast<int>(size.x) - 1 - tile.left, cellSize.x);
    const int lastRow = floorDivide(static_cast<int>(size.y) - 1 - tile.top, cellSize.y);
    for (int row = floorDivide(-tile.top, cellSize.y); row <= lastRow; ++row) {
        for (int column = floorDivide(-tile.left, cellSize.x); column <= lastColumn; ++column) {
            composeCell(sf::Vector2i(column, row), cellSize);
        }
    }
}

void GridCompositor::composeCell(sf::Vector2i cell, sf::Vector2i cellSize) {
    const sf::IntRect& tile = m_coverage->getTileRect();
    const sf::Vector2i origin(cell.x * cellSize.x, cell.y * cellSize.y);
    const int left = std::max(origin.x + tile.left, 0);
    const int right = std::min(origin.x + tile.left + cellSize.x, static_cast<int>(m_size.x));
    const int top = std::max(origin.y + tile.top, 0);
    const int bottom = std::min(origin.y + tile.top + cellSize.y, static_cast<int>(m_size.y));
    const std::uint8_t* const own = texelAt(cell);
    const bool tiled = own[2] != CellGrid::none;
    for (int y = top; y < bottom; ++y) {
        std::uint8_t* const out =
            &m_pixels[(static_cast<std::size_t>(y) * m_size.x + static_cast<std::size_t>(left)) * 4];
        if (tiled && y < origin.y + tile.top + tile.height) {
            composeTiledRow(own, sf::Vector2i(left - origin.x, y - origin.y), left, right, out);
        } else {
            composeSeeThroughRow(cell, cellSize, y, left, right, out);
        }
    }
}

// A tile hides whatever was drawn before it: only its own glyph comes after it.
void GridCompositor::composeTiledRow(const std::uint8_t* own, sf::Vector2i from, int left, int right,
                                     std::uint8_t* out) {
    const Pixel* const ramp = rampFor(own[1], own[2]);
    const sf::IntRect& slot = m_coverage->getSlotRect();
    const sf::Uint8* const ink = m_coverage->coverageRow(own[0], from.y - slot.top);
    for (int x = left, slotX = from.x - slot.left; x < right; ++x, ++slotX, out += 4) {
        const bool inked = ink != nullptr && slotX >= 0 && slotX < slot.width;
        std::memcpy(out, ramp[inked ? ink[slotX] : 0].data(), 4);
    }
}

// Off the tiles: the clear colour under the glyphs of the cell and of the three before it that
// reach this far, in drawing order.
void GridCompositor::composeSeeThroughRow(sf::Vector2i cell, sf::Vector2i cellSize, int y, int left, int right,
                                          std::uint8_t* out) const {
    for (int x = left; x < right; ++x) {
        std::memcpy(out + (x - left) * 4, m_clear.data(), 4);
    }
    const sf::IntRect& slot = m_coverage->getSlotRect();
    for (const sf::Vector2i step : {sf::Vector2i(-1, -1), sf::Vector2i(0, -1), sf::Vector2i(-1, 0), sf::Vector2i(0, 0)}) {
        const sf::Vector2i source = cell + step;
        const std::uint8_t* const texel = texelAt(source);
        const int slotLeft = source.x * cellSize.x + slot.left;
        const sf::Uint8* const ink = texel[0] == CellGrid::blank
                                         ? nullptr
                                         : m_coverage->coverageRow(texel[0], y - source.y * cellSize.y - slot.top);
        if (ink == nullptr) {
            continue;
        }
        const Pixel& glyph = m_palette[texel[1]];
        for (int x = std::max(left, slotLeft); x < std::min(right, slotLeft + slot.width); ++x) {
            std::uint8_t* const pixel = out + (x - left) * 4;
            const int alpha = ink[x - slotLeft];
            for (int channel = 0; channel < 3; ++channel) {
                pixel[channel] = blendChannel(pixel[channel], glyph[channel], alpha);
            }
        }
    }
}

const std::uint8_t* GridCompositor::texelAt(sf::Vector2i cell) const {
    const std::size_t index = static_cast<std::size_t>(cell.y + CellGrid::margin) * m_grid->getTexelColumns() +
                              static_cast<std::size_t>(cell.x + CellGrid::margin);
    return m_grid->getTexels() + index * 4;
}

const GridCompositor::Pixel* GridCompositor::rampFor(std::uint8_t glyphColor, std::uint8_t tileColor) {
    constexpr std::size_t pairs = CellGrid::paletteSize * CellGrid::paletteSize;
    if (m_ramps.empty()) {
        m_ramps.resize(pairs * 256);
        m_rampFrames.assign(pairs, 0);
    }
    // A cell without a glyph has no glyph colour: coverage 0 then leaves the tile as it is.
    const std::size_t glyph = glyphColor < m_palette.size() ? glyphColor : 0;
    const std::size_t pair = glyph * CellGrid::paletteSize + tileColor;
    Pixel* const ramp = &m_ramps[pair * 256];
    if (m_rampFrames[pair] != m_frame) {
        m_rampFrames[pair] = m_frame;
        const Pixel& source = glyph < m_palette.size() ? m_palette[glyph] : m_palette[tileColor];
        const Pixel& destination = m_palette[tileColor];
        for (int ink = 0; ink < 256; ++ink) {
            for (int channel = 0; channel < 3; ++channel) {
                ramp[ink][channel] = blendChannel(destination[channel], source[channel], ink);
            }
            ramp[ink][3] = 255;
        }
    }
    return ramp;
}

bool GridCompositor::matchesBatch(sf::RenderWindow& window, const GlyphCoverage& coverage, sf::Vector2i cellSize,
                                  sf::Vector2i cells, unsigned characterSize, const CellPainter& paint) {
    std::uint32_t seed = 7;
    const auto next = [&seed](std::uint32_t range) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 16) % range);
    };
    constexpr int colorCount = static_cast<int>(sizeof(probeColors) / sizeof(probeColors[0]));
    CellGrid grid;
    grid.reset(cells.x, cells.y);
    CellBatch batch;
    for (int row = -CellGrid::margin; row < cells.y + CellGrid::margin; ++row) {
        for (int column = -CellGrid::margin; column < cells.x + CellGrid::margin; ++column) {
            const char ch = static_cast<char>(next(256));
            const sf::Color foreground = probeColors[next(colorCount)];
            const sf::Color background = probeColors[next(colorCount)];
            grid.add(column, row, ch, foreground, background, characterSize);
            paint(batch, sf::Vector2i(column * cellSize.x, row * cellSize.y), ch, foreground, background);
        }
    }
    const sf::Color clearColor(250, 240, 200);
    window.clear(clearColor);
    batch.draw(window);
    const sf::Image batched = GlyphCoverage::readBack(window);
    window.clear(clearColor);
    draw(window, grid, coverage, cellSize, clearColor);
    return grid.isDrawable() && samePixels(batched, GlyphCoverage::readBack(window));
}

} // namespace qv
