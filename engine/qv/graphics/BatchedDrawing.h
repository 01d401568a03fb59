#pragma once

#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderTarget.hpp>

#include <qv/graphics/CellBatch.h>
#include <qv/graphics/CellShape.h>
#include <qv/graphics/GlyphAtlas.h>
#include <qv/graphics/GlyphCoverage.h>

namespace qv {

/// The batched way cells reach the window: every tile and glyph of the frame is recorded in call
/// order and drawn together when the frame is flushed, with the per-cell path's pixels.
class BatchedDrawing {
public:
    explicit BatchedDrawing(GlyphAtlas& atlas) : m_atlas(atlas) {}

    /// rect: CellShape::tileRect; page: the character size whose glyph page the tile joins.
    void addTile(const sf::FloatRect& rect, sf::Color color, unsigned page) { tileInto(m_batch, rect, color, page); }
    void addGlyph(sf::Vector2i pixel, char ch, unsigned characterSize, sf::Color color) {
        glyphInto(m_batch, pixel, ch, characterSize, color);
    }

    bool isEmpty() const { return m_batch.isEmpty(); }
    void draw(sf::RenderTarget& target) const { m_batch.draw(target); }
    void clear() { m_batch.clear(); }

    /// One cell (tile, then glyph) as this path draws it, into any batch: how the composed path
    /// learns and checks the batch's pixels.
    CellPainter painter(const CellShape& shape, unsigned characterSize);

private:
    void tileInto(CellBatch& batch, const sf::FloatRect& rect, sf::Color color, unsigned page);
    void glyphInto(CellBatch& batch, sf::Vector2i pixel, char ch, unsigned characterSize, sf::Color color);

    GlyphAtlas& m_atlas;
    CellBatch m_batch;
};

} // namespace qv
