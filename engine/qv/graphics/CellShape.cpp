/*
 * Turns a cell's size into its tile's rectangle and its glyphs' character sizes; both factories
 * fill the same lengths, so the queries work alike for either.
 */
#include <qv/graphics/CellShape.h>

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

// Sizes below 1 and NaN give 0; the cap keeps the value within what the cast to unsigned can hold.
unsigned toCharacterSize(float size) {
    constexpr float largest = 65536.0f;
    return size >= 1.0f ? static_cast<unsigned>(std::min(size, largest)) : 0u;
}

} // namespace

CellShape CellShape::ofGrid(sf::Vector2f cell) {
    CellShape shape;
    shape.m_size = cell;
    return shape;
}

CellShape CellShape::drawn(sf::Vector2f gridCell, sf::Vector2i cell) {
    CellShape shape;
    shape.m_size = sf::Vector2f(static_cast<float>(cell.x), static_cast<float>(cell.y));
    const float scaleX = gridCell.x > 0.0f ? shape.m_size.x / gridCell.x : 1.0f;
    const float scaleY = gridCell.y > 0.0f ? shape.m_size.y / gridCell.y : 1.0f;
    // A 10 x 20 grid cell drawn at 20 x 40 doubles the inset to (10, 24) and the gap to 2.
    shape.m_tileInset = sf::Vector2f(shape.m_tileInset.x * scaleX, shape.m_tileInset.y * scaleY);
    shape.m_tileGap *= scaleY;
    return shape;
}

sf::FloatRect CellShape::tileRect(sf::Vector2i pixel) const {
    return sf::FloatRect(m_size.x * 0.5f + pixel.x - m_tileInset.x, m_size.y * 0.5f + pixel.y - m_tileInset.y,
                         m_size.x, m_size.y - m_tileGap);
}

unsigned CellShape::glyphCharacterSize() const {
    return toCharacterSize(std::min(m_size.x, m_size.y) * 2.0f);
}

unsigned CellShape::tileCharacterSize() const {
    // A smaller side of 7.6 gives 14 here, but 15 in glyphCharacterSize.
    return toCharacterSize(std::trunc(std::min(m_size.x, m_size.y)) * 2.0f);
}

} // namespace qv
