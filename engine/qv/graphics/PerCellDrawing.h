#pragma once

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Text.hpp>

#include <qv/graphics/GlyphAtlas.h>

namespace qv {

/// The reference way cells reach the window: one rectangle and one text per call, drawn at once.
/// Many times slower than the batch, and the pixels every faster path must give.
class PerCellDrawing {
public:
    explicit PerCellDrawing(GlyphAtlas& atlas) : m_atlas(atlas) {}

    void setFont(const sf::Font& font);

    /// rect: CellShape::tileRect.
    void drawTile(sf::RenderTarget& target, const sf::FloatRect& rect, sf::Color color);
    /// onTile: the glyph of drawGlyphOnTile rather than of drawGlyph (each keeps its own text).
    void drawGlyph(sf::RenderTarget& target, sf::Vector2i pixel, char ch, unsigned characterSize, sf::Color color,
                   bool onTile);

private:
    GlyphAtlas& m_atlas;
    /// The two reused texts: drawGlyph's and drawGlyphOnTile's.
    sf::Text m_glyphText;
    sf::Text m_tileText;
};

} // namespace qv
