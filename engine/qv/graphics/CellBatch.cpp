#include <qv/graphics/CellBatch.h>

#include <SFML/Graphics/PrimitiveType.hpp>
#include <SFML/Graphics/RenderStates.hpp>

namespace qv {

namespace {

// The centre of the 2 x 2 white block that SFML reserves at the top-left of every glyph page:
// linear filtering there still reads pure white.
constexpr float whiteTexel = 1.0f;

} // namespace

void CellBatch::addTile(float left, float top, float width, float height, sf::Color color,
                        const sf::Texture* page) {
    usePage(page, true);
    appendQuad(left, top, left + width, top + height, whiteTexel, whiteTexel, whiteTexel, whiteTexel, color);
}

void CellBatch::addGlyph(float originX, float originY, const GlyphQuad& quad, sf::Color color,
                         const sf::Texture* page) {
    usePage(page, false);
    appendQuad(originX + quad.left, originY + quad.top, originX + quad.right, originY + quad.bottom,
               quad.textureLeft, quad.textureTop, quad.textureRight, quad.textureBottom, color);
}

void CellBatch::draw(sf::RenderTarget& target) const {
    for (const Run& run : m_runs) {
        target.draw(&m_vertices[run.first], run.count, sf::Triangles, sf::RenderStates(run.page));
    }
}

void CellBatch::clear() {
    m_vertices.clear();
    m_runs.clear();
}

void CellBatch::usePage(const sf::Texture* page, bool anyPageWillDo) {
    if (!m_runs.empty() && (anyPageWillDo || m_runs.back().page == page)) {
        return;
    }
    m_runs.push_back(Run{page, m_vertices.size(), 0});
}

// Two triangles in the vertex order sf::Text uses for a glyph, so both paths split a quad alike.
void CellBatch::appendQuad(float left, float top, float right, float bottom, float u1, float v1, float u2,
                           float v2, sf::Color color) {
    m_vertices.emplace_back(sf::Vector2f(left, top), color, sf::Vector2f(u1, v1));
    m_vertices.emplace_back(sf::Vector2f(right, top), color, sf::Vector2f(u2, v1));
    m_vertices.emplace_back(sf::Vector2f(left, bottom), color, sf::Vector2f(u1, v2));
    m_vertices.emplace_back(sf::Vector2f(left, bottom), color, sf::Vector2f(u1, v2));
    m_vertices.emplace_back(sf::Vector2f(right, top), color, sf::Vector2f(u2, v1));
    m_vertices.emplace_back(sf::Vector2f(right, bottom), color, sf::Vector2f(u2, v2));
    m_runs.back().count += 6;
}

} // namespace qv
