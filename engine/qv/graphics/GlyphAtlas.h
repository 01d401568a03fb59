#pragma once

#include <array>
#include <memory>
#include <vector>

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/Texture.hpp>

namespace qv {

/// Where one character's quad lies, laid out exactly as sf::Text lays out a one-character string at
/// the origin: offsets from the text's position (baseline one character size down) and the source
/// rectangle on the font's page, both already widened by the one-pixel padding sf::Text adds.
struct GlyphQuad {
    bool visible = false; // whitespace gets no quad
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    float textureLeft = 0.0f;
    float textureTop = 0.0f;
    float textureRight = 0.0f;
    float textureBottom = 0.0f;
};

/// Bold glyph quads of one font, per character size and byte. The first use of a size lays out all
/// 256 bytes at once: the font's page texture then never grows while a frame is being drawn, so
/// every glyph of a frame samples the same texture whichever way it is drawn. Page coordinates
/// would survive a growth anyway (the old content keeps its place); only another font invalidates
/// them.
class GlyphAtlas {
public:
    GlyphAtlas() = default;
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    /// Forgets every cached quad; null detaches the atlas.
    void setFont(const sf::Font* font);
    const sf::Font* getFont() const { return m_font; }

    /// Lays the size out now, so that the page is ready before the first frame.
    void preload(unsigned characterSize);
    /// Null when no font is set.
    const GlyphQuad* glyph(char ch, unsigned characterSize);
    /// The page that glyph() coordinates of this size refer to; null when no font is set.
    const sf::Texture* texture(unsigned characterSize);

private:
    struct SizeTable {
        unsigned characterSize = 0;
        const sf::Texture* texture = nullptr;
        std::array<GlyphQuad, 256> quads;
    };

    SizeTable* tableFor(unsigned characterSize);
    GlyphQuad resolve(char ch, unsigned characterSize) const;

    const sf::Font* m_font = nullptr;
    std::vector<std::unique_ptr<SizeTable>> m_tables;
    SizeTable* m_lastTable = nullptr;
};

} // namespace qv
