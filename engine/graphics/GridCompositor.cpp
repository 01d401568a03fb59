/*
 * Turns a list of cells into one RGBA byte buffer, uploads it to a texture and draws that over the
 * target. draw sets the members that paintBand, paintTile and paintGlyph read, so those three work
 * only inside a draw call. While two threads paint, those members stay fixed and each band writes
 * its own rows of m_pixels. matchesBatch sends one pseudo-random list of cells through both the
 * batch and draw, and reports whether the two read-backs agree byte for byte.
 */
#include "GridCompositor.h"

#include <algorithm>
#include <cstring>
#include <thread>

#include <SFML/Graphics/RenderStates.hpp>
#include <SFML/Graphics/Vertex.hpp>

namespace qv {

namespace {

// x * y / 255 as the software rasteriser's 8-bit blending rounds it.
int blendProduct(int x, int y) {
    // Shifts stand in for the division: 200 * 128 gives 25600, then (25600 + 100 + 128) >> 8 =
    // 100. A factor of 255 returns the other factor unchanged.
    const int product = x * y;
    return (product + (product >> 8) + 128) >> 8;
}

// Rounds the two products separately, then adds them: source 40 over destination 200 at alpha 128
// gives 20 + 100 = 120.
std::uint8_t blendChannel(int destination, int source, int alpha) {
    return static_cast<std::uint8_t>(std::min(255, blendProduct(source, alpha) + blendProduct(destination, 255 - alpha)));
}

// The probe's colours: the eight named ones, one other, and see-through.
const sf::Color probeColors[] = {sf::Color::Black, sf::Color::Red,     sf::Color::Green,      sf::Color::Yellow,
                                 sf::Color::Blue,  sf::Color::Magenta, sf::Color::Cyan,       sf::Color::White,
                                 sf::Color(40, 90, 160), sf::Color::Transparent};

bool samePixels(const sf::Image& a, const sf::Image& b) {
    const sf::Vector2u size = a.getSize();
    return size == b.getSize() && std::memcmp(a.getPixelsPtr(), b.getPixelsPtr(), size.x * size.y * 4) == 0;
}

// Below this many pixels a second thread costs more than it saves.
constexpr std::size_t twoThreadPixels = 100000;

} // namespace

void GridCompositor::draw(sf::RenderTarget& target, const std::vector<QueuedCell>& cells,
                          const GlyphCoverage& coverage, sf::Color clearColor) {
    const sf::Vector2u size = target.getSize();
    m_cells = &cells;
    m_coverage = &coverage;
    m_size = size;
    m_clear = Pixel{clearColor.r, clearColor.g, clearColor.b, 255};
    // Sized before any thread starts, since a resize could move the buffer under a band. Old
    // contents may stay, as each band clears its rows first.
    m_pixels.resize(static_cast<std::size_t>(size.x) * size.y * 4);
    const int height = static_cast<int>(size.y);
    // hardware_concurrency may return 0 when the count is unknown, which also keeps the painting
    // on one thread.
    if (static_cast<std::size_t>(size.x) * size.y >= twoThreadPixels && std::thread::hardware_concurrency() > 1) {
        // With an odd height the lower band takes the extra row: 601 rows split into 0 to 299 and
        // 300 to 600.
        std::thread lower([this, height] { paintBand(height / 2, height); });
        paintBand(0, height / 2);
        // The upload below reads every row, so the lower band must be done by then.
        lower.join();
    } else {
        paintBand(0, height);
    }
    if (!m_picture) {
        m_picture = std::make_unique<sf::Texture>();
    }
    if (m_picture->getSize() != size) {
        m_picture->create(size.x, size.y);
        m_picture->setSmooth(false);
    }
    m_picture->update(m_pixels.data());
    const float width = static_cast<float>(size.x);
    const float pictureHeight = static_cast<float>(size.y);
    const sf::Vertex quad[] = {sf::Vertex(sf::Vector2f(0.0f, 0.0f), sf::Vector2f(0.0f, 0.0f)),
                               sf::Vertex(sf::Vector2f(width, 0.0f), sf::Vector2f(width, 0.0f)),
                               sf::Vertex(sf::Vector2f(0.0f, pictureHeight), sf::Vector2f(0.0f, pictureHeight)),
                               sf::Vertex(sf::Vector2f(width, pictureHeight), sf::Vector2f(width, pictureHeight))};
    // The blending already happened in m_pixels, so the quad replaces what the target holds.
    sf::RenderStates states(sf::BlendNone);
    states.texture = m_picture.get();
    target.draw(quad, 4, sf::TriangleStrip, states);
}

// Each band sees every cell in drawing order and touches only its own rows, so the bands need no
// coordination.
void GridCompositor::paintBand(int top, int bottom) {
    std::uint32_t clear = 0;
    std::memcpy(&clear, m_clear.data(), 4);
    std::uint8_t* const first = &m_pixels[static_cast<std::size_t>(top) * m_size.x * 4];
    const std::size_t count = static_cast<std::size_t>(bottom - top) * m_size.x;
    for (std::size_t i = 0; i < count; ++i) {
        std::memcpy(first + i * 4, &clear, 4);
    }
    for (const QueuedCell& cell : *m_cells) {
        // Tile before glyph, so that a glyph blends over its own cell's tile.
        if (cell.onTile && cell.background.a != 0) {
            paintTile(cell, top, bottom);
        }
        if (cell.foreground.a != 0) {
            paintGlyph(cell, top, bottom);
        }
    }
}

void GridCompositor::paintTile(const QueuedCell& cell, int top, int bottom) {
    const sf::IntRect& tile = m_coverage->getTileRect();
    const long long width = static_cast<long long>(m_size.x);
    // Clipped to the picture and the band, in long long so that the sums cannot overflow int. A
    // tile 10 wide starting at x = -5 keeps columns 0 to 4; one that crosses the split is finished
    // by the other band.
    const long long left = std::max(0LL, static_cast<long long>(cell.pixel.x) + tile.left);
    const long long right = std::min(width, static_cast<long long>(cell.pixel.x) + tile.left + tile.width);
    const long long from = std::max<long long>(top, static_cast<long long>(cell.pixel.y) + tile.top);
    const long long to = std::min<long long>(bottom, static_cast<long long>(cell.pixel.y) + tile.top + tile.height);
    const std::uint8_t color[4] = {cell.background.r, cell.background.g, cell.background.b, 255};
    for (long long y = from; y < to; ++y) {
        std::uint8_t* out = &m_pixels[static_cast<std::size_t>((y * width + left) * 4)];
        for (long long x = left; x < right; ++x, out += 4) {
            std::memcpy(out, color, 4);
        }
    }
}

void GridCompositor::paintGlyph(const QueuedCell& cell, int top, int bottom) {
    const sf::IntRect& slot = m_coverage->getSlotRect();
    const long long width = static_cast<long long>(m_size.x);
    const long long slotLeft = static_cast<long long>(cell.pixel.x) + slot.left;
    const long long slotTop = static_cast<long long>(cell.pixel.y) + slot.top;
    const long long left = std::max(0LL, slotLeft);
    const long long right = std::min(width, slotLeft + slot.width);
    const long long from = std::max<long long>(top, slotTop);
    const long long to = std::min<long long>(bottom, slotTop + slot.height);
    // char may be signed: without the cast, bytes from 128 up would turn negative.
    const unsigned char byte = static_cast<unsigned char>(cell.ch);
    const int source[3] = {cell.foreground.r, cell.foreground.g, cell.foreground.b};
    for (long long y = from; y < to; ++y) {
        const sf::Uint8* const ink = m_coverage->coverageRow(byte, static_cast<int>(y - slotTop));
        std::uint8_t* out = &m_pixels[static_cast<std::size_t>((y * width + left) * 4)];
        for (long long x = left; x < right; ++x, out += 4) {
            // Ink is counted from the slot's unclipped left edge: with slotLeft = -3, column 0
            // takes ink[3].
            const int alpha = ink[x - slotLeft];
            // A shortcut only: blending at alpha 0 would give back the destination unchanged.
            if (alpha == 0) {
                continue;
            }
            for (int channel = 0; channel < 3; ++channel) {
                out[channel] = blendChannel(out[channel], source[channel], alpha);
            }
        }
    }
}

bool GridCompositor::matchesBatch(sf::RenderWindow& window, const GlyphCoverage& coverage, sf::Vector2f cellSize,
                                  sf::Vector2i cells, unsigned characterSize, const CellPainter& paint) {
    std::uint32_t seed = 7;
    const auto next = [&seed](std::uint32_t range) {
        seed = seed * 1103515245u + 12345u;
        // Takes the high half because the low bits of such a generator repeat after short cycles.
        return static_cast<int>((seed >> 16) % range);
    };
    constexpr int colorCount = static_cast<int>(sizeof(probeColors) / sizeof(probeColors[0]));
    std::vector<QueuedCell> queued;
    CellBatch batch;
    const auto add = [&](int column, int row) {
        const sf::Vector2i pixel(static_cast<int>(cellSize.x * static_cast<float>(column)),
                                 static_cast<int>(cellSize.y * static_cast<float>(row)));
        const QueuedCell cell{pixel, static_cast<char>(next(256)), next(4) != 0, characterSize,
                              probeColors[next(colorCount)], probeColors[next(colorCount)]};
        queued.push_back(cell);
        // A cell without a tile goes to the batch with a transparent background, matching the tile
        // that paintBand skips.
        paint(batch, pixel, cell.ch, cell.foreground, cell.onTile ? cell.background : sf::Color::Transparent);
    };
    // Two cells beyond each edge exercise the clipping: for 80 by 25 cells the first pass adds 84
    // * 29 = 2436 cells, the second 1000.
    constexpr int margin = 2;
    for (int row = -margin; row < cells.y + margin; ++row) {
        for (int column = -margin; column < cells.x + margin; ++column) {
            add(column, row);
        }
    }
    // Then cells over those, anywhere and in any order.
    for (int i = 0; i < cells.x * cells.y / 2; ++i) {
        add(next(static_cast<std::uint32_t>(cells.x + 2 * margin)) - margin,
            next(static_cast<std::uint32_t>(cells.y + 2 * margin)) - margin);
    }
    const sf::Color clearColor(250, 240, 200);
    window.clear(clearColor);
    batch.draw(window);
    // Read before the second clear, which wipes the same buffer.
    const sf::Image batched = GlyphCoverage::readBack(window);
    window.clear(clearColor);
    draw(window, queued, coverage, clearColor);
    return samePixels(batched, GlyphCoverage::readBack(window));
}

} // namespace qv
