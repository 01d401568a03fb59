#include <qv/graphics/GlyphAtlas.h>

#include <string>

#include <SFML/Graphics/Glyph.hpp>
#include <SFML/System/String.hpp>

namespace qv {

namespace {

// sf::Text widens every glyph quad by one pixel on each side, on screen and on the page.
constexpr float glyphPadding = 1.0f;

// The code point sf::Text draws for a byte: a std::string goes through sf::String's locale
// conversion, so bytes above 127 map the same way here as they do there.
sf::Uint32 codePointOf(char ch) {
    const sf::String converted(std::string(1, ch));
    return converted.isEmpty() ? 0 : converted[0];
}

bool isWhitespace(sf::Uint32 codePoint) {
    return codePoint == U' ' || codePoint == U'\n' || codePoint == U'\t' || codePoint == U'\r';
}

} // namespace

void GlyphAtlas::setFont(const sf::Font* font) {
    m_font = font;
    m_tables.clear();
    m_lastTable = nullptr;
}

void GlyphAtlas::preload(unsigned characterSize) {
    tableFor(characterSize);
}

const GlyphQuad* GlyphAtlas::glyph(char ch, unsigned characterSize) {
    SizeTable* const table = tableFor(characterSize);
    if (table == nullptr) {
        return nullptr;
    }
    return &table->quads[static_cast<unsigned char>(ch)];
}

const sf::Texture* GlyphAtlas::texture(unsigned characterSize) {
    SizeTable* const table = tableFor(characterSize);
    return table == nullptr ? nullptr : table->texture;
}

GlyphAtlas::SizeTable* GlyphAtlas::tableFor(unsigned characterSize) {
    if (m_font == nullptr) {
        return nullptr;
    }
    if (m_lastTable != nullptr && m_lastTable->characterSize == characterSize) {
        return m_lastTable;
    }
    for (const std::unique_ptr<SizeTable>& table : m_tables) {
        if (table->characterSize == characterSize) {
            m_lastTable = table.get();
            return m_lastTable;
        }
    }
    auto table = std::make_unique<SizeTable>();
    table->characterSize = characterSize;
    table->texture = &m_font->getTexture(characterSize);
    for (std::size_t byte = 0; byte < table->quads.size(); ++byte) {
        table->quads[byte] = resolve(static_cast<char>(byte), characterSize);
    }
    m_lastTable = table.get();
    m_tables.push_back(std::move(table));
    return m_lastTable;
}

GlyphQuad GlyphAtlas::resolve(char ch, unsigned characterSize) const {
    GlyphQuad quad;
    const sf::Uint32 codePoint = codePointOf(ch);
    if (isWhitespace(codePoint)) {
        return quad;
    }
    const sf::Glyph& glyph = m_font->getGlyph(codePoint, characterSize, true);
    // The same float operations, in the same order, as sf::Text's own layout.
    const float baseline = static_cast<float>(characterSize);
    quad.visible = true;
    quad.left = glyph.bounds.left - glyphPadding;
    quad.top = baseline + (glyph.bounds.top - glyphPadding);
    quad.right = glyph.bounds.left + glyph.bounds.width + glyphPadding;
    quad.bottom = baseline + (glyph.bounds.top + glyph.bounds.height + glyphPadding);
    quad.textureLeft = static_cast<float>(glyph.textureRect.left) - glyphPadding;
    quad.textureTop = static_cast<float>(glyph.textureRect.top) - glyphPadding;
    quad.textureRight = static_cast<float>(glyph.textureRect.left + glyph.textureRect.width) + glyphPadding;
    quad.textureBottom = static_cast<float>(glyph.textureRect.top + glyph.textureRect.height) + glyphPadding;
    return quad;
}

} // namespace qv
