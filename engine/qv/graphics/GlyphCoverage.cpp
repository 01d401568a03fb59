/*
 * Measures what the batched painter really puts on screen by drawing with it and reading the
 * pixels back. learn() sizes a slot from the atlas's quads, has learnTile() find the tile's
 * rectangle from one white tile, then lets learnGlyphs() draw the 256 byte values page by page,
 * while copySlot() files each glyph's pixels and findSpans() trims the rows. The glyph pass starts
 * from the black picture that the tile pass leaves. The tables are ready to read only once learn()
 * has returned true.
 */
#include <qv/graphics/GlyphCoverage.h>

#include <algorithm>
#include <climits>
#include <cmath>

namespace qv {

namespace {

// The bounding box of every glyph quad of the size, in units from a cell's corner.
sf::FloatRect quadBox(GlyphAtlas& atlas, unsigned characterSize) {
    // Starting from zero keeps the cell's corner inside the box, so left and top are never
    // positive. Without a font each quad is null and the box stays empty.
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    for (int byte = 0; byte < 256; ++byte) {
        const GlyphQuad* const quad = atlas.glyph(static_cast<char>(byte), characterSize);
        if (quad != nullptr && quad->visible) {
            left = std::min(left, quad->left);
            top = std::min(top, quad->top);
            right = std::max(right, quad->right);
            bottom = std::max(bottom, quad->bottom);
        }
    }
    return sf::FloatRect(left, top, right - left, bottom - top);
}

// The pixels a box of units covers at the scale, rounded outwards.
sf::IntRect pixelBox(const sf::FloatRect& units, int scale) {
    const float factor = static_cast<float>(scale);
    // Rounding outwards keeps partly covered edge pixels: at scale 3, units from -0.5 to 8.7
    // become -1.5 and 26.1, hence pixels -2 to 27, a width of 29.
    const int left = static_cast<int>(std::floor(units.left * factor));
    const int top = static_cast<int>(std::floor(units.top * factor));
    const int right = static_cast<int>(std::ceil((units.left + units.width) * factor));
    const int bottom = static_cast<int>(std::ceil((units.top + units.height) * factor));
    return sf::IntRect(left, top, right - left, bottom - top);
}

// Whole cells between glyphs drawn side by side while learning, so that no two quads touch.
int cellsApart(float extent, int spacing) {
    // The extra cell makes the step strictly wider than the extent: with a spacing of 8, extents
    // of 16 and 17 both give 3 cells, or 24 units.
    return static_cast<int>(std::ceil(extent)) / spacing + 1;
}

// The first cell whose box, reaching before from the cell's corner, stays inside the picture.
int firstCell(float before, int spacing) {
    // A box starting at -2.5 reaches 3 units back, which a spacing of 8 rounds up to cell 1.
    const int reach = static_cast<int>(std::ceil(-before));
    return reach <= 0 ? 0 : (reach + spacing - 1) / spacing;
}

} // namespace

sf::Image GlyphCoverage::readBack(sf::RenderTexture& picture) {
    // display() completes the drawing into the texture; copied before it, the image could lack the
    // latest cells.
    picture.display();
    return picture.getTexture().copyToImage();
}

bool GlyphCoverage::learn(sf::RenderTexture& picture, GlyphAtlas& atlas, unsigned characterSize,
                          sf::Vector2i cellSpacing, int scale, const CellPainter& paint) {
    // Zero means nothing learnt, so a failed call does not leave the earlier size standing.
    m_characterSize = 0;
    const sf::FloatRect units = quadBox(atlas, characterSize);
    m_slotRect = pixelBox(units, scale);
    const sf::Vector2u size = picture.getSize();
    // The three spacings leave room for the first cell's offset, since learnGlyphs() draws that
    // cell without testing that it fits. A box 10 units wide with spacing 8 and scale 2 needs (10
    // + 24) * 2 = 68 pixels across.
    const bool roomForOne = (units.width + static_cast<float>(cellSpacing.x * 3)) * static_cast<float>(scale) <=
                                static_cast<float>(size.x) &&
                            (units.height + static_cast<float>(cellSpacing.y * 3)) * static_cast<float>(scale) <=
                                static_cast<float>(size.y);
    if (scale <= 0 || cellSpacing.x <= 0 || cellSpacing.y <= 0 || !roomForOne ||
        !learnTile(picture, cellSpacing, scale, paint)) {
        return false;
    }
    learnGlyphs(picture, units, cellSpacing, scale, paint);
    m_characterSize = characterSize;
    return true;
}

bool GlyphCoverage::learnTile(sf::RenderTexture& target, sf::Vector2i cellSpacing, int scale,
                              const CellPainter& paint) {
    // One spacing in from the corner, so that a tile reaching left of or above its cell still
    // shows.
    const sf::Vector2i origin(cellSpacing.x, cellSpacing.y);
    target.clear(sf::Color::Black);
    CellBatch batch;
    paint(batch, origin, ' ', sf::Color::Transparent, sf::Color::White);
    batch.draw(target);
    const sf::Image picture = readBack(target);
    target.clear(sf::Color::Black);
    int left = INT_MAX;
    int top = INT_MAX;
    int right = INT_MIN;
    int bottom = INT_MIN;
    int painted = 0;
    for (unsigned y = 0; y < picture.getSize().y; ++y) {
        for (unsigned x = 0; x < picture.getSize().x; ++x) {
            const sf::Color pixel = picture.getPixel(x, y);
            if (pixel == sf::Color::Black) {
                continue;
            }
            // A blended pixel belongs to no whole-pixel rectangle, so a single one rejects the
            // tile.
            if (pixel != sf::Color::White) {
                return false;
            }
            ++painted;
            left = std::min(left, static_cast<int>(x));
            top = std::min(top, static_cast<int>(y));
            right = std::max(right, static_cast<int>(x) + 1);
            bottom = std::max(bottom, static_cast<int>(y) + 1);
        }
    }
    // Relative to the cell's corner: with spacing 8 and scale 2, white columns 16 to 31 give left
    // 16 - 16 = 0 and width 32 - 16 = 16.
    m_tileRect = sf::IntRect(left - origin.x * scale, top - origin.y * scale, right - left, bottom - top);
    // A tile that reaches the picture's edge may have been cut by it.
    const bool inside = left > 0 && top > 0 && right < static_cast<int>(picture.getSize().x) &&
                        bottom < static_cast<int>(picture.getSize().y);
    // The bounds alone would miss holes: a 16 by 32 rectangle must count exactly 512 white pixels.
    return painted > 0 && inside && painted == m_tileRect.width * m_tileRect.height;
}

void GlyphCoverage::learnGlyphs(sf::RenderTexture& target, sf::FloatRect unitBox, sf::Vector2i cellSpacing,
                                int scale, const CellPainter& paint) {
    const sf::Vector2i step(cellsApart(unitBox.width, cellSpacing.x), cellsApart(unitBox.height, cellSpacing.y));
    const sf::Vector2i first(firstCell(unitBox.left, cellSpacing.x), firstCell(unitBox.top, cellSpacing.y));
    const sf::Vector2u size = target.getSize();
    // Whether a glyph at this cell still ends inside the picture, in pixels.
    const auto fits = [&](int cell, int spacing, int slotStart, int slotExtent, unsigned length) {
        // With spacing 8, scale 1, a slot from -1 to 9 and a picture 64 wide, glyphs stand at
        // cells 1, 3 and 5; cell 7 would end at 56 - 1 + 10 = 65.
        return cell * spacing * scale + slotStart + slotExtent <= static_cast<int>(length);
    };
    // copySlot() skips pixels without coverage, so the slots must start at zero.
    m_coverage.assign(static_cast<std::size_t>(m_slotRect.width * m_slotRect.height) * 256, 0);
    std::vector<std::pair<sf::Vector2i, int>> placed;
    sf::Vector2i cell = first;
    for (int byte = 0; byte < 256; ++byte) {
        const sf::Vector2i origin(cell.x * cellSpacing.x, cell.y * cellSpacing.y);
        CellBatch batch;
        // White blended over black leaves the glyph's alpha in the colour channels, and the
        // transparent tile adds nothing.
        paint(batch, origin, static_cast<char>(byte), sf::Color::White, sf::Color::Transparent);
        batch.draw(target);
        placed.emplace_back(origin * scale, byte);
        cell.x += step.x;
        if (!fits(cell.x, cellSpacing.x, m_slotRect.left, m_slotRect.width, size.x)) {
            cell.x = first.x;
            cell.y += step.y;
        }
        const bool full = !fits(cell.y, cellSpacing.y, m_slotRect.top, m_slotRect.height, size.y);
        // The last byte forces a read back too, as its page may be only partly filled.
        if (full || byte == 255) {
            const sf::Image picture = readBack(target);
            for (const auto& glyph : placed) {
                copySlot(picture, glyph.first, glyph.second);
            }
            placed.clear();
            // The next page reuses the same cells, so the old glyphs must be gone first.
            target.clear(sf::Color::Black);
            cell = first;
        }
    }
    findSpans();
}

void GlyphCoverage::findSpans() {
    const std::size_t rows = static_cast<std::size_t>(m_slotRect.height) * 256;
    const std::size_t width = static_cast<std::size_t>(m_slotRect.width);
    m_spans.assign(rows * 2, 0);
    for (std::size_t row = 0; row < rows; ++row) {
        const sf::Uint8* const coverage = &m_coverage[row * width];
        std::size_t first = 0;
        std::size_t end = width;
        // Only the ends are trimmed: a row of 0 0 90 0 255 0 gives [2, 5), its inner zero
        // included.
        while (first < end && coverage[first] == 0) {
            ++first;
        }
        while (end > first && coverage[end - 1] == 0) {
            --end;
        }
        m_spans[row * 2] = static_cast<std::uint16_t>(first == end ? 0 : first);
        m_spans[row * 2 + 1] = static_cast<std::uint16_t>(first == end ? 0 : end);
    }
}

void GlyphCoverage::copySlot(const sf::Image& picture, sf::Vector2i origin, int byte) {
    for (int y = 0; y < m_slotRect.height; ++y) {
        for (int x = 0; x < m_slotRect.width; ++x) {
            // The slot's left and top may be negative, and getPixel() does not check bounds;
            // firstCell() places the cells far enough in.
            const sf::Uint8 coverage = picture
                                           .getPixel(static_cast<unsigned>(origin.x + m_slotRect.left + x),
                                                     static_cast<unsigned>(origin.y + m_slotRect.top + y))
                                           .r;
            if (coverage == 0) {
                continue;
            }
            // In slots 10 wide and 20 high, byte 65, row 3, column 2 lands at (65 * 20 + 3) * 10 +
            // 2 = 13032, the layout coverageRow() reads.
            m_coverage[(static_cast<std::size_t>(byte * m_slotRect.height + y)) * m_slotRect.width + x] = coverage;
        }
    }
}

} // namespace qv
