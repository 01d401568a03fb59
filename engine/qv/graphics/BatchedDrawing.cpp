/*
 * Turns a cell's character and colours into a background tile and a glyph in a batch, both with
 * the atlas texture of the same character size.
 */
#include <qv/graphics/BatchedDrawing.h>

namespace qv {

void BatchedDrawing::tileInto(CellBatch& batch, const sf::FloatRect& rect, sf::Color color, unsigned page) {
    // Fully transparent paint leaves every pixel as it was.
    if (color.a == 0) {
        return;
    }
    batch.addTile(rect.left, rect.top, rect.width, rect.height, color, m_atlas.texture(page));
}

void BatchedDrawing::glyphInto(CellBatch& batch, sf::Vector2i pixel, char ch, unsigned characterSize,
                               sf::Color color) {
    // Size 0 asks the atlas for no glyph, so such a cell gets its background alone.
    const GlyphQuad* const quad = characterSize == 0 ? nullptr : m_atlas.glyph(ch, characterSize);
    if (color.a == 0 || quad == nullptr || !quad->visible) {
        return;
    }
    batch.addGlyph(static_cast<float>(pixel.x), static_cast<float>(pixel.y), *quad, color,
                   m_atlas.texture(characterSize));
}

CellPainter BatchedDrawing::painter(const CellShape& shape, unsigned characterSize) {
    // shape and characterSize are copied but this is not, so the painter must not be called after
    // this object is gone.
    return [this, shape, characterSize](CellBatch& batch, sf::Vector2i pixel, char ch, sf::Color foreground,
                                        sf::Color background) {
        tileInto(batch, shape.tileRect(pixel), background, characterSize);
        glyphInto(batch, pixel, ch, characterSize, foreground);
    };
}

} // namespace qv
