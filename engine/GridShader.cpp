#include "GridShader.h"

#include <array>
#include <cstdint>
#include <cstring>

#include <SFML/Graphics/RenderStates.hpp>
#include <SFML/Graphics/Vertex.hpp>

namespace qv {

namespace {

// GLSL 1.20 for old and software drivers. Every branch runs for every pixel on a SIMD
// rasteriser, so the program is written without any: both the tiled and the see-through result
// are computed and one is picked. Values are kept as whole numbers 0..255 in floats, where every
// product and sum below is exact.
const char* const fragmentSource = R"(#version 120
uniform sampler2D cells;
uniform sampler2D coverage;
uniform vec2 cellsSize;
uniform vec2 firstCell;
uniform vec2 cellSize;
uniform vec2 tileCorner;
uniform vec2 tileSize;
uniform vec2 slotCorner;
uniform vec2 slotSize;
uniform vec2 coverageSize;
uniform float pictureHeight;
uniform vec3 clearColor;
uniform vec3 palette[16];

// x * y / 255 as the rasteriser's 8-bit blending rounds it.
vec3 mul8(vec3 x, float y) {
    vec3 p = x * y;
    return floor((p + floor(p / 256.0) + 128.0) / 256.0);
}

vec3 blend(vec3 destination, vec3 source, float alpha) {
    return min(vec3(255.0), mul8(source, alpha) + mul8(destination, 255.0 - alpha));
}

// byte, glyph colour index, tile colour index (255: none).
vec4 cellAt(vec2 cell) {
    return floor(texture2D(cells, (cell - firstCell + 0.5) / cellsSize) * 255.0 + 0.5);
}

vec3 colorAt(float index) {
    return palette[int(min(index, 15.0))];
}

// The coverage of a cell's glyph at a pixel, given from the cell's top-left pixel.
float inkAt(vec4 cell, vec2 fromCorner) {
    vec2 inSlot = fromCorner - slotCorner;
    vec2 inside = step(vec2(0.0), inSlot) * step(inSlot, slotSize - 1.0);
    vec2 slot = vec2(mod(cell.r, 16.0), floor(cell.r / 16.0));
    float ink = texture2D(coverage, (slot * slotSize + inSlot + 0.5) / coverageSize).r;
    return inside.x * inside.y * floor(ink * 255.0 + 0.5);
}

vec3 over(vec3 destination, vec4 cell, float ink) {
    return blend(destination, colorAt(cell.g), ink);
}

void main() {
    vec2 pixel = vec2(floor(gl_FragCoord.x), pictureHeight - 1.0 - floor(gl_FragCoord.y));
    // The cell whose tile would cover the pixel (tiles abut), and the pixel from its corner.
    vec2 tile = floor((pixel - tileCorner + 0.5) / cellSize);
    vec2 fromCorner = pixel - tile * cellSize;
    vec4 own = cellAt(tile);
    vec4 left = cellAt(tile - vec2(1.0, 0.0));
    vec4 up = cellAt(tile - vec2(0.0, 1.0));
    vec4 upLeft = cellAt(tile - vec2(1.0, 1.0));
    float ownInk = inkAt(own, fromCorner);
    vec2 inTile = step(fromCorner - tileCorner, tileSize - 1.0);
    float tiled = inTile.x * inTile.y * step(own.b, 254.0);
    // A tile hides whatever was drawn before it: only its own glyph comes after it.
    vec3 onTile = over(colorAt(own.b), own, ownInk);
    vec3 seeThrough = over(clearColor, upLeft, inkAt(upLeft, fromCorner + cellSize));
    seeThrough = over(seeThrough, up, inkAt(up, fromCorner + vec2(0.0, cellSize.y)));
    seeThrough = over(seeThrough, left, inkAt(left, fromCorner + vec2(cellSize.x, 0.0)));
    seeThrough = over(seeThrough, own, ownInk);
    gl_FragColor = vec4(mix(seeThrough, onTile, tiled) / 255.0, 1.0);
}
)";

sf::Glsl::Vec2 toVec2(sf::Vector2i value) {
    return sf::Glsl::Vec2(static_cast<float>(value.x), static_cast<float>(value.y));
}

sf::Glsl::Vec3 toVec3(sf::Color color) {
    return sf::Glsl::Vec3(color.r, color.g, color.b);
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

bool GridShader::load() {
    m_loaded = sf::Shader::isAvailable() && m_shader.loadFromMemory(fragmentSource, sf::Shader::Fragment);
    return m_loaded;
}

void GridShader::draw(sf::RenderTarget& target, const CellGrid& grid, const GlyphCoverage& coverage,
                      sf::Vector2i cellSize, sf::Color clearColor) {
    upload(grid);
    const sf::Vector2u size = target.getSize();
    setGeometry(grid, coverage, cellSize, static_cast<float>(size.y));
    std::array<sf::Glsl::Vec3, CellGrid::paletteSize> palette{};
    for (std::size_t i = 0; i < grid.getPalette().size(); ++i) {
        palette[i] = toVec3(grid.getPalette()[i]);
    }
    m_shader.setUniformArray("palette", palette.data(), palette.size());
    m_shader.setUniform("clearColor", toVec3(clearColor));
    const float width = static_cast<float>(size.x);
    const float height = static_cast<float>(size.y);
    const sf::Vertex quad[] = {sf::Vertex(sf::Vector2f(0.0f, 0.0f)), sf::Vertex(sf::Vector2f(width, 0.0f)),
                               sf::Vertex(sf::Vector2f(0.0f, height)), sf::Vertex(sf::Vector2f(width, height))};
    sf::RenderStates states(sf::BlendNone);
    states.shader = &m_shader;
    target.draw(quad, 4, sf::TriangleStrip, states);
}

void GridShader::upload(const CellGrid& grid) {
    const sf::Vector2u size(static_cast<unsigned>(grid.getTexelColumns()), static_cast<unsigned>(grid.getTexelRows()));
    if (m_cells.getSize() != size) {
        m_cells.create(size.x, size.y);
        m_cells.setSmooth(false);
    }
    m_cells.update(grid.getTexels());
}

void GridShader::setGeometry(const CellGrid& grid, const GlyphCoverage& coverage, sf::Vector2i cellSize,
                             float height) {
    const sf::IntRect& tile = coverage.getTileRect();
    const sf::IntRect& slot = coverage.getSlotRect();
    const sf::Vector2u atlas = coverage.getTexture().getSize();
    m_shader.setUniform("cells", m_cells);
    m_shader.setUniform("coverage", coverage.getTexture());
    m_shader.setUniform("cellsSize", toVec2(sf::Vector2i(grid.getTexelColumns(), grid.getTexelRows())));
    m_shader.setUniform("firstCell", toVec2(sf::Vector2i(-CellGrid::margin, -CellGrid::margin)));
    m_shader.setUniform("cellSize", toVec2(cellSize));
    m_shader.setUniform("tileCorner", toVec2(sf::Vector2i(tile.left, tile.top)));
    m_shader.setUniform("tileSize", toVec2(sf::Vector2i(tile.width, tile.height)));
    m_shader.setUniform("slotCorner", toVec2(sf::Vector2i(slot.left, slot.top)));
    m_shader.setUniform("slotSize", toVec2(sf::Vector2i(slot.width, slot.height)));
    m_shader.setUniform("coverageSize", toVec2(sf::Vector2i(static_cast<int>(atlas.x), static_cast<int>(atlas.y))));
    m_shader.setUniform("pictureHeight", height);
}

} // namespace qv

namespace qv {

bool GridShader::matchesBatch(sf::RenderWindow& window, const GlyphCoverage& coverage, sf::Vector2i cellSize,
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
