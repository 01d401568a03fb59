/*
 * Draws a tile or a glyph straight onto the target, with one draw call for each. setFont has to
 * come before the glyphs, as an SFML text without a font draws nothing.
 */
#include <qv/graphics/PerCellDrawing.h>

#include <string>

#include <SFML/Graphics/RectangleShape.hpp>

namespace qv {

void PerCellDrawing::setFont(const sf::Font& font) {
    for (sf::Text* text : {&m_glyphText, &m_tileText}) {
        text->setFont(font);
        text->setString("");
        text->setCharacterSize(30);
    }
}

void PerCellDrawing::drawTile(sf::RenderTarget& target, const sf::FloatRect& rect, sf::Color color) {
    sf::RectangleShape tile(sf::Vector2f(rect.width, rect.height));
    tile.setFillColor(color);
    tile.setPosition(rect.left, rect.top);
    target.draw(tile);
}

void PerCellDrawing::drawGlyph(sf::RenderTarget& target, sf::Vector2i pixel, char ch, unsigned characterSize,
                               sf::Color color, bool onTile) {
    // Size 0 has nothing to show, so the atlas and the texts stay untouched.
    if (characterSize == 0) {
        return;
    }
    // The first glyph of a size lays out the whole page at once, as it does for the batch.
    m_atlas.glyph(ch, characterSize);
    sf::Text& text = onTile ? m_tileText : m_glyphText;
    text.setString(std::string(1, ch));
    text.setStyle(sf::Text::Bold);
    text.setCharacterSize(characterSize);
    text.setFillColor(color);
    // This is the text's origin, not the corner of the ink: SFML offsets the glyph from it by the
    // font's own metrics.
    text.setPosition(static_cast<float>(pixel.x), static_cast<float>(pixel.y));
    target.draw(text);
}

} // namespace qv
