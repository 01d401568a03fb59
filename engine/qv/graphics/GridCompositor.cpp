#include <qv/graphics/GridCompositor.h>

#include <algorithm>
#include <cstring>

#include <SFML/Graphics/RenderStates.hpp>
#include <SFML/Graphics/Vertex.hpp>

#include <qv/graphics/PixelBlend.h>

namespace qv {

namespace {

// The probe's colours: the eight named ones, one other, and see-through.
const sf::Color probeColors[] = {sf::Color::Black, sf::Color::Red,     sf::Color::Green,      sf::Color::Yellow,
                                 sf::Color::Blue,  sf::Color::Magenta, sf::Color::Cyan,       sf::Color::White,
                                 sf::Color(40, 90, 160), sf::Color::Transparent};

bool samePixels(const sf::Image& a, const sf::Image& b) {
    const sf::Vector2u size = a.getSize();
    return size == b.getSize() && std::memcmp(a.getPixelsPtr(), b.getPixelsPtr(), size.x * size.y * 4) == 0;
}

// Below this many pixels a second band costs more than it saves.
constexpr std::size_t twoBandPixels = 100000;

// The blends of one glyph colour over the flat colours most of its pixels fall on: its own tile
// (the clear colour when it has none), and the clear colour, under ink reaching past the tile into
// cells not painted yet.
struct GlyphBlends {
    std::uint32_t paper;
    const std::uint32_t* overPaper;
    std::uint32_t clear;
    const std::uint32_t* overClear;
    PixelBlend::Lanes source;

    // One glyph pixel where the picture may hold anything: a table serves the colour it was made for.
    void blend(std::uint8_t* at, unsigned alpha) const {
        if (alpha == 0) {
            return;
        }
        std::uint32_t pixel = 0;
        std::memcpy(&pixel, at, 4);
        if (pixel == paper) {
            pixel = overPaper[alpha];
        } else if (pixel == clear) {
            pixel = overClear[alpha];
        } else {
            pixel = PixelBlend::over(pixel, source, alpha);
        }
        std::memcpy(at, &pixel, 4);
    }
};

} // namespace

void GridCompositor::draw(sf::RenderTarget& target, const std::vector<QueuedCell>& cells,
                          const std::vector<GlyphCoverage>& coverages, const PictureLayout& layout,
                          sf::Color clearColor) {
    m_cells = &cells;
    m_coverages = &coverages;
    m_scale = layout.scale;
    m_size = sf::Vector2u(static_cast<unsigned>(layout.units.x * layout.scale),
                          static_cast<unsigned>(layout.units.y * layout.scale));
    m_blueFirst = !layout.smooth;
    m_clear = toPixel(clearColor);
    m_pixels.resize(static_cast<std::size_t>(m_size.x) * m_size.y * 4);
    paint(static_cast<int>(m_size.y));
    present(target, layout, true);
}

void GridCompositor::paint(int height) {
    const std::size_t pixels = static_cast<std::size_t>(m_size.x) * m_size.y;
    if (m_bands < 2 || pixels < twoBandPixels || height < 2) {
        paintBand(0, height, m_blendTables[0]);
        return;
    }
    m_helper.start([this, height] { paintBand(height / 2, height, m_blendTables[1]); });
    paintBand(0, height / 2, m_blendTables[0]);
    m_helper.wait();
}

std::uint32_t GridCompositor::toWord(sf::Color color) const {
    std::uint32_t word = 0;
    std::memcpy(&word, toPixel(color).data(), 4);
    return word;
}

GridCompositor::Pixel GridCompositor::toPixel(sf::Color color) const {
    return m_blueFirst ? Pixel{color.b, color.g, color.r, 255} : Pixel{color.r, color.g, color.b, 255};
}

void GridCompositor::present(sf::RenderTarget& target, const PictureLayout& layout, bool changed) {
    if (m_blueFirst) {
        const sf::Vector2i corner = target.mapCoordsToPixel(sf::Vector2f(0.0f, 0.0f));
        if (m_blit.draw(target, changed ? m_pixels.data() : nullptr, m_size, corner)) {
            return;
        }
        // Kept red first from now on, as the quad's texture wants it.
        for (std::size_t i = 0; i < m_pixels.size(); i += 4) {
            std::swap(m_pixels[i], m_pixels[i + 2]);
        }
        m_blueFirst = false;
        changed = true;
    }
    drawQuad(target, layout, changed);
}

// Drawn over the picture's units, the quad shows one texel per pixel where the target's view has
// the layout's scale.
void GridCompositor::drawQuad(sf::RenderTarget& target, const PictureLayout& layout, bool changed) {
    if (!m_picture) {
        m_picture = std::make_unique<sf::Texture>();
    }
    if (m_picture->getSize() != m_size) {
        m_picture->create(m_size.x, m_size.y);
        changed = true;
    }
    m_picture->setSmooth(layout.smooth);
    if (changed) {
        m_picture->update(m_pixels.data());
    }
    const float width = static_cast<float>(layout.units.x);
    const float height = static_cast<float>(layout.units.y);
    const float texelsWide = static_cast<float>(m_size.x);
    const float texelsHigh = static_cast<float>(m_size.y);
    const sf::Vertex quad[] = {sf::Vertex(sf::Vector2f(0.0f, 0.0f), sf::Vector2f(0.0f, 0.0f)),
                               sf::Vertex(sf::Vector2f(width, 0.0f), sf::Vector2f(texelsWide, 0.0f)),
                               sf::Vertex(sf::Vector2f(0.0f, height), sf::Vector2f(0.0f, texelsHigh)),
                               sf::Vertex(sf::Vector2f(width, height), sf::Vector2f(texelsWide, texelsHigh))};
    sf::RenderStates states(sf::BlendNone);
    states.texture = m_picture.get();
    target.draw(quad, 4, sf::TriangleStrip, states);
}

const GlyphCoverage* GridCompositor::coverageFor(unsigned characterSize) const {
    for (const GlyphCoverage& coverage : *m_coverages) {
        if (coverage.getCharacterSize() == characterSize) {
            return &coverage;
        }
    }
    return nullptr;
}

// Each band sees every cell in drawing order and touches only its own rows, so the bands need no
// coordination.
void GridCompositor::paintBand(int top, int bottom, BlendTables& tables) {
    std::uint32_t clear = 0;
    std::memcpy(&clear, m_clear.data(), 4);
    std::uint8_t* const first = &m_pixels[static_cast<std::size_t>(top) * m_size.x * 4];
    const std::size_t count = static_cast<std::size_t>(bottom - top) * m_size.x;
    for (std::size_t i = 0; i < count; ++i) {
        std::memcpy(first + i * 4, &clear, 4);
    }
    const GlyphCoverage* coverage = nullptr;
    for (const QueuedCell& cell : *m_cells) {
        if (cell.onTile && cell.background.a != 0) {
            paintTile(cell, top, bottom);
        }
        if (cell.foreground.a == 0) {
            continue;
        }
        if (coverage == nullptr || coverage->getCharacterSize() != cell.characterSize) {
            coverage = coverageFor(cell.characterSize);
        }
        if (coverage != nullptr) {
            paintGlyph(cell, *coverage, top, bottom, tables);
        }
    }
}

GridCompositor::Placed GridCompositor::place(const QueuedCell& cell, const sf::IntRect& rect, int top,
                                             int bottom) const {
    Placed placed;
    placed.x = static_cast<long long>(cell.pixel.x) * m_scale + rect.left;
    placed.y = static_cast<long long>(cell.pixel.y) * m_scale + rect.top;
    placed.left = std::max(0LL, placed.x);
    placed.right = std::min(static_cast<long long>(m_size.x), placed.x + rect.width);
    placed.from = std::max<long long>(top, placed.y);
    placed.to = std::min<long long>(bottom, placed.y + rect.height);
    return placed;
}

void GridCompositor::paintTile(const QueuedCell& cell, int top, int bottom) {
    const Placed tile = place(cell, m_coverages->front().getTileRect(), top, bottom);
    const long long width = static_cast<long long>(m_size.x);
    const Pixel color = toPixel(cell.background);
    for (long long row = tile.from; row < tile.to; ++row) {
        std::uint8_t* out = &m_pixels[static_cast<std::size_t>((row * width + tile.left) * 4)];
        for (long long column = tile.left; column < tile.right; ++column, out += 4) {
            std::memcpy(out, color.data(), 4);
        }
    }
}

// Only the columns of a row that hold ink are visited. A glyph's pixel over its own opaque tile or
// over the clear colour is looked up; over anything else (another cell's ink or tile) it is
// blended. Inside its own tile, painted just before it in this band, every pixel is the tile's
// colour, so there it is looked up without reading the picture (a table's entry for no coverage is
// its paper).
void GridCompositor::paintGlyph(const QueuedCell& cell, const GlyphCoverage& coverage, int top, int bottom,
                                BlendTables& tables) {
    const Placed slot = place(cell, coverage.getSlotRect(), top, bottom);
    if (slot.from >= slot.to || slot.left >= slot.right) {
        return;
    }
    const long long width = static_cast<long long>(m_size.x);
    const unsigned char byte = static_cast<unsigned char>(cell.ch);
    const std::uint32_t ink = toWord(cell.foreground);
    const bool onTile = cell.onTile && cell.background.a != 0;
    std::uint32_t clear = 0;
    std::memcpy(&clear, m_clear.data(), 4);
    const std::uint32_t paper = onTile ? toWord(cell.background) : clear;
    tables.makeRoom(2);
    const std::uint32_t* const overClear = tables.table(ink, clear);
    const GlyphBlends blends{paper, onTile ? tables.table(ink, paper) : overClear, clear, overClear,
                             PixelBlend::spread(ink)};
    // The tile's part of the slot: empty without a tile.
    const Placed tile = onTile ? place(cell, m_coverages->front().getTileRect(), top, bottom) : Placed{};
    for (long long y = slot.from; y < slot.to; ++y) {
        const int slotRow = static_cast<int>(y - slot.y);
        const GlyphCoverage::Span inked = coverage.inkedSpan(byte, slotRow);
        const long long from = std::max(slot.left, slot.x + inked.first);
        const long long to = std::min(slot.right, slot.x + inked.end);
        if (from >= to) {
            continue;
        }
        const sf::Uint8* const alphas = coverage.coverageRow(byte, slotRow);
        std::uint8_t* const row = &m_pixels[static_cast<std::size_t>(y * width * 4)];
        const bool tileRow = y >= tile.from && y < tile.to;
        const long long tileLeft = tileRow ? std::clamp(tile.left, from, to) : to;
        const long long tileRight = tileRow ? std::clamp(tile.right, tileLeft, to) : to;
        for (long long x = from; x < tileLeft; ++x) {
            blends.blend(row + x * 4, alphas[x - slot.x]);
        }
        for (long long x = tileLeft; x < tileRight; ++x) {
            std::memcpy(row + x * 4, &blends.overPaper[alphas[x - slot.x]], 4);
        }
        for (long long x = tileRight; x < to; ++x) {
            blends.blend(row + x * 4, alphas[x - slot.x]);
        }
    }
}

bool GridCompositor::matchesBatch(sf::RenderTexture& picture, const std::vector<GlyphCoverage>& coverages,
                                  const PictureLayout& layout, sf::Vector2f cellSize, sf::Vector2i cells,
                                  const CellPainter& tilePaint, const CellPainter& glyphPaint) {
    std::uint32_t seed = 7;
    const auto next = [&seed](std::uint32_t range) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 16) % range);
    };
    constexpr int colorCount = static_cast<int>(sizeof(probeColors) / sizeof(probeColors[0]));
    std::vector<QueuedCell> queued;
    CellBatch batch;
    const auto add = [&](int column, int row) {
        const sf::Vector2i pixel(static_cast<int>(cellSize.x * static_cast<float>(column)),
                                 static_cast<int>(cellSize.y * static_cast<float>(row)));
        const bool onTile = next(4) != 0;
        const unsigned characterSize = (onTile ? coverages.front() : coverages.back()).getCharacterSize();
        const QueuedCell cell{pixel, static_cast<char>(next(256)), onTile, characterSize,
                              probeColors[next(colorCount)], probeColors[next(colorCount)]};
        queued.push_back(cell);
        (onTile ? tilePaint : glyphPaint)(batch, pixel, cell.ch, cell.foreground,
                                          onTile ? cell.background : sf::Color::Transparent);
    };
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
    picture.clear(clearColor);
    batch.draw(picture);
    const sf::Image batched = GlyphCoverage::readBack(picture);
    picture.clear(clearColor);
    draw(picture, queued, coverages, layout, clearColor);
    return samePixels(batched, GlyphCoverage::readBack(picture));
}

} // namespace qv
