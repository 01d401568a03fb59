#pragma once

#include <cstddef>
#include <vector>

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/Graphics/Vertex.hpp>

#include <qv/graphics/GlyphAtlas.h>

namespace qv {

/// One frame's cell tiles and glyphs, recorded in call order and drawn with as few draw calls as
/// the glyph pages allow (one for a frame that uses a single character size). Tiles sample the
/// opaque white block every glyph page keeps in its top-left corner, so they join whichever page
/// is current and never split the batch.
class CellBatch {
public:
    void addTile(float left, float top, float width, float height, sf::Color color, const sf::Texture* page);
    /// origin: the position sf::Text would be given.
    void addGlyph(float originX, float originY, const GlyphQuad& quad, sf::Color color,
                  const sf::Texture* page);

    void draw(sf::RenderTarget& target) const;
    void clear();

    bool isEmpty() const { return m_vertices.empty(); }
    std::size_t getVertexCount() const { return m_vertices.size(); }
    std::size_t getDrawCallCount() const { return m_runs.size(); }

private:
    /// Consecutive vertices drawn with one page.
    struct Run {
        const sf::Texture* page;
        std::size_t first;
        std::size_t count;
    };

    void usePage(const sf::Texture* page, bool anyPageWillDo);
    void appendQuad(float left, float top, float right, float bottom, float u1, float v1, float u2, float v2,
                    sf::Color color);

    std::vector<sf::Vertex> m_vertices;
    std::vector<Run> m_runs;
};

} // namespace qv
