/*
 * Draws the whole character grid with one or two draw calls by letting a fragment shader work out
 * each pixel. The grid is uploaded as a texture with one texel per cell, and the shader finds the
 * cell under a pixel, looks up its glyph's coverage and blends the palette colours. One program
 * handles only pixels on tiles, the other handles all, and draw() chooses between them by how much
 * of the picture lies off the tiles. load() has to succeed before draw() or matchesBatch() is
 * used; the latter checks the shader's picture against the same cells drawn as a batch.
 */
#include "GridShader.h"

#include <array>
#include <cstdint>
#include <cstring>

#include <SFML/Graphics/RenderStates.hpp>
#include <SFML/Graphics/Vertex.hpp>

namespace qv {

namespace {

// GLSL 1.20 for old and software drivers. Values are kept as whole numbers 0..255 in floats,
// where every product and sum below is exact.
const char* const commonSource = R"(#version 120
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

vec2 picturePixel() {
    return vec2(floor(gl_FragCoord.x), pictureHeight - 1.0 - floor(gl_FragCoord.y));
}
)";

// Right for every pixel on a tile: a tile hides whatever was drawn before it, so only its own
// glyph comes after it.
const char* const tiledMain = R"(
void main() {
    vec2 pixel = picturePixel();
    vec2 tile = floor((pixel - tileCorner + 0.5) / cellSize);
    vec4 own = cellAt(tile);
    gl_FragColor = vec4(over(colorAt(own.b), own, inkAt(own, pixel - tile * cellSize)) / 255.0, 1.0);
}
)";

// Right for every pixel. Every branch runs for every pixel on a SIMD rasteriser, so there is
// none: both the tiled and the see-through result are computed and one is picked.
const char* const fullMain = R"(
void main() {
    vec2 pixel = picturePixel();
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

// Channels stay 0..255, because the shader blends in that scale and divides by 255 only when it
// writes the pixel. Alpha is dropped.
sf::Glsl::Vec3 toVec3(sf::Color color) {
    return sf::Glsl::Vec3(color.r, color.g, color.b);
}

// The probe's colours: the eight named ones, one other, and see-through.
const sf::Color probeColors[] = {sf::Color::Black, sf::Color::Red,     sf::Color::Green,      sf::Color::Yellow,
                                 sf::Color::Blue,  sf::Color::Magenta, sf::Color::Cyan,       sf::Color::White,
                                 sf::Color(40, 90, 160), sf::Color::Transparent};

bool samePixels(const sf::Image& a, const sf::Image& b) {
    const sf::Vector2u size = a.getSize();
    // The sizes are compared first, so memcmp never reads past the smaller image; each pixel has
    // four bytes.
    return size == b.getSize() && std::memcmp(a.getPixelsPtr(), b.getPixelsPtr(), size.x * size.y * 4) == 0;
}

} // namespace

bool GridShader::load() {
    // The checks stop at the first failure, so nothing is compiled where shaders are unavailable,
    // and both programs must compile for the result to be true.
    m_loaded = sf::Shader::isAvailable() &&
               m_tiled.loadFromMemory(std::string(commonSource) + tiledMain, sf::Shader::Fragment) &&
               m_full.loadFromMemory(std::string(commonSource) + fullMain, sf::Shader::Fragment);
    return m_loaded;
}

// On a mostly tiled frame the cheap program covers the picture and the full one redoes only the
// pixels off the tiles; where those are many, the full program alone covers the picture.
void GridShader::draw(sf::RenderTarget& target, const CellGrid& grid, const GlyphCoverage& coverage,
                      sf::Vector2i cellSize, sf::Color clearColor) {
    // The programs read the cells from this texture, so it must hold this frame's grid before
    // anything is drawn.
    upload(grid);
    const sf::Vector2u size = target.getSize();
    // The height is passed because gl_FragCoord counts rows from the bottom, while cells count
    // from the top.
    for (sf::Shader* shader : {&m_tiled, &m_full}) {
        setUniforms(*shader, grid, coverage, cellSize, static_cast<float>(size.y));
    }
    // The tiled program has no use for this colour, since it takes every pixel to lie on a tile.
    m_full.setUniform("clearColor", toVec3(clearColor));
    const float width = static_cast<float>(size.x);
    const float height = static_cast<float>(size.y);
    const sf::Vertex quad[] = {sf::Vertex(sf::Vector2f(0.0f, 0.0f)), sf::Vertex(sf::Vector2f(width, 0.0f)),
                               sf::Vertex(sf::Vector2f(0.0f, height)), sf::Vertex(sf::Vector2f(width, height))};
    // The shader puts out finished colours, so they replace what is in the target; this also lets
    // the second pass overwrite the first one's pixels.
    sf::RenderStates states(sf::BlendNone);
    const long long offTiles = collectOffTiles(grid, coverage.getTileRect(), cellSize, size);
    // On a picture of 1000 x 800, more than 400000 pixels off the tiles means one full pass;
    // exactly half still takes two passes.
    if (offTiles * 2 > static_cast<long long>(size.x) * size.y) {
        states.shader = &m_full;
        target.draw(quad, 4, sf::TriangleStrip, states);
        return;
    }
    states.shader = &m_tiled;
    target.draw(quad, 4, sf::TriangleStrip, states);
    // These pixels were painted as if on a tile in the pass above, so this one has to come after
    // it.
    if (!m_offTiles.empty()) {
        states.shader = &m_full;
        target.draw(m_offTiles.data(), m_offTiles.size(), sf::Triangles, states);
    }
}

// The rows between tiles, and runs of cells without a tile.
long long GridShader::collectOffTiles(const CellGrid& grid, const sf::IntRect& tile, sf::Vector2i cellSize,
                                      sf::Vector2u picture) {
    m_offTiles.clear();
    long long area = 0;
    const sf::IntRect bounds(0, 0, static_cast<int>(picture.x), static_cast<int>(picture.y));
    const auto add = [&](int left, int top, int width, int height) {
        sf::IntRect rect;
        // Rectangles outside the picture, as many from the margin are, and empty ones are dropped
        // here. The rest are clipped, so the area counts visible pixels only.
        if (!bounds.intersects(sf::IntRect(left, top, width, height), rect)) {
            return;
        }
        area += static_cast<long long>(rect.width) * rect.height;
        const float x1 = static_cast<float>(rect.left);
        const float y1 = static_cast<float>(rect.top);
        const float x2 = static_cast<float>(rect.left + rect.width);
        const float y2 = static_cast<float>(rect.top + rect.height);
        // Two triangles that share the diagonal from top right to bottom left.
        for (const sf::Vector2f corner : {sf::Vector2f(x1, y1), sf::Vector2f(x2, y1), sf::Vector2f(x1, y2),
                                          sf::Vector2f(x1, y2), sf::Vector2f(x2, y1), sf::Vector2f(x2, y2)}) {
            m_offTiles.emplace_back(corner);
        }
    };
    const int columns = grid.getTexelColumns();
    for (int row = 0; row < grid.getTexelRows(); ++row) {
        const std::uint8_t* const texels = grid.getTexels() + static_cast<std::size_t>(row) * columns * 4;
        // Texel rows begin in the margin, so texel row CellGrid::margin is cell row 0 and its
        // tiles start at tile.top.
        const int top = (row - CellGrid::margin) * cellSize.y + tile.top;
        // The strip between this row's tiles and the next row's, across the whole picture. When
        // tiles are as high as cells its height is 0 and add() drops it.
        add(0, top + tile.height, bounds.width, cellSize.y - tile.height);
        int runStart = -1;
        // Goes one past the last column, which counts as not bare, so that a run reaching the edge
        // is closed too. With 5 columns and the last two bare, the run starts at 3 and is added at
        // column 5, two cells wide.
        for (int column = 0; column <= columns; ++column) {
            // The third byte of a texel is its tile colour index. The bound is tested first so
            // that the extra column is never read.
            const bool bare = column < columns && texels[column * 4 + 2] == CellGrid::none;
            if (bare && runStart < 0) {
                runStart = column;
            } else if (!bare && runStart >= 0) {
                add((runStart - CellGrid::margin) * cellSize.x + tile.left, top, (column - runStart) * cellSize.x,
                    tile.height);
                runStart = -1;
            }
        }
    }
    return area;
}

void GridShader::upload(const CellGrid& grid) {
    const sf::Vector2u size(static_cast<unsigned>(grid.getTexelColumns()), static_cast<unsigned>(grid.getTexelRows()));
    // The texture is made again only when the grid changes size; otherwise its contents are just
    // replaced.
    if (m_cells.getSize() != size) {
        m_cells.create(size.x, size.y);
        // The texels hold indices, not colours, and smoothing would mix neighbours into indices
        // that belong to neither.
        m_cells.setSmooth(false);
    }
    // update() reads as many bytes as the whole texture needs, so the sizes must agree by now.
    m_cells.update(grid.getTexels());
}

void GridShader::setUniforms(sf::Shader& shader, const CellGrid& grid, const GlyphCoverage& coverage,
                             sf::Vector2i cellSize, float height) {
    const sf::IntRect& tile = coverage.getTileRect();
    const sf::IntRect& slot = coverage.getSlotRect();
    const sf::Vector2u atlas = coverage.getTexture().getSize();
    // SFML keeps a pointer to a texture given as a uniform, so both textures must stay alive until
    // the drawing is done.
    shader.setUniform("cells", m_cells);
    shader.setUniform("coverage", coverage.getTexture());
    shader.setUniform("cellsSize", toVec2(sf::Vector2i(grid.getTexelColumns(), grid.getTexelRows())));
    // The first texel belongs to the cell at (-margin, -margin), and the shader subtracts this to
    // get from a cell to its texel. The margin lets the full program look left of and above the
    // cells at the picture's edge.
    shader.setUniform("firstCell", toVec2(sf::Vector2i(-CellGrid::margin, -CellGrid::margin)));
    shader.setUniform("cellSize", toVec2(cellSize));
    shader.setUniform("tileCorner", toVec2(sf::Vector2i(tile.left, tile.top)));
    shader.setUniform("tileSize", toVec2(sf::Vector2i(tile.width, tile.height)));
    shader.setUniform("slotCorner", toVec2(sf::Vector2i(slot.left, slot.top)));
    shader.setUniform("slotSize", toVec2(sf::Vector2i(slot.width, slot.height)));
    shader.setUniform("coverageSize", toVec2(sf::Vector2i(static_cast<int>(atlas.x), static_cast<int>(atlas.y))));
    shader.setUniform("pictureHeight", height);
    // Starts as all zeros and is sent whole, so an entry the grid does not fill is black and
    // nothing remains from an earlier frame.
    std::array<sf::Glsl::Vec3, CellGrid::paletteSize> palette{};
    for (std::size_t i = 0; i < grid.getPalette().size(); ++i) {
        palette[i] = toVec3(grid.getPalette()[i]);
    }
    shader.setUniformArray("palette", palette.data(), palette.size());
}

} // namespace qv

namespace qv {

// Fills a grid and a batch with the same pseudo-random cells, draws each into the window and
// compares the pixels read back. The window's contents are overwritten, and paint has to draw a
// cell as the batch normally would for the comparison to mean anything.
bool GridShader::matchesBatch(sf::RenderWindow& window, const GlyphCoverage& coverage, sf::Vector2i cellSize,
                              sf::Vector2i cells, unsigned characterSize, const CellPainter& paint) {
    // A fixed seed gives the same cells on every run, so the answer does not vary by chance.
    std::uint32_t seed = 7;
    const auto next = [&seed](std::uint32_t range) {
        // The unsigned product wraps by definition. The result comes from the upper bits, as the
        // low bits of such a generator repeat after few steps.
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 16) % range);
    };
    constexpr int colorCount = static_cast<int>(sizeof(probeColors) / sizeof(probeColors[0]));
    CellGrid grid;
    grid.reset(cells.x, cells.y);
    CellBatch batch;
    // The margin is filled as well, so glyphs that reach into the picture from beyond its edge are
    // compared too.
    for (int row = -CellGrid::margin; row < cells.y + CellGrid::margin; ++row) {
        for (int column = -CellGrid::margin; column < cells.x + CellGrid::margin; ++column) {
            // The three draws are separate statements because the order of evaluating call
            // arguments is not fixed, and the cells would then depend on the compiler.
            const char ch = static_cast<char>(next(256));
            const sf::Color foreground = probeColors[next(colorCount)];
            const sf::Color background = probeColors[next(colorCount)];
            grid.add(column, row, ch, foreground, background, characterSize);
            // The batch takes the cell's corner in pixels, where the grid takes its column and
            // row.
            paint(batch, sf::Vector2i(column * cellSize.x, row * cellSize.y), ch, foreground, background);
        }
    }
    // Not one of the probe's colours, so a pixel wrongly left uncovered or wrongly covered does
    // not blend in with a tile.
    const sf::Color clearColor(250, 240, 200);
    window.clear(clearColor);
    batch.draw(window);
    // Has to be read before the next clear, as both pictures use the same window.
    const sf::Image batched = GlyphCoverage::readBack(window);
    window.clear(clearColor);
    draw(window, grid, coverage, cellSize, clearColor);
    // A grid that is not drawable fails at once, without a second read back.
    return grid.isDrawable() && samePixels(batched, GlyphCoverage::readBack(window));
}

} // namespace qv
