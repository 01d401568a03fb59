#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include <SFML/Graphics.hpp>

#include <qv/core/Constants.h>
#include <qv/graphics/GraphicsManager.h>

#include "shell/GameConfiguration.h"

namespace {

// How many whole pixels a glyph's ink reaches outside a cell of the given width, on either side.
int overhangPixels(const sf::Glyph& glyph, float cellWidth) {
    const float left = glyph.bounds.left;
    const float right = glyph.bounds.left + glyph.bounds.width;
    return std::max({0, static_cast<int>(std::ceil(-left)), static_cast<int>(std::ceil(right - cellWidth))});
}

// Glyphs that overhang their cell overprint the neighbour's, so narrow letters such as "m" turn into
// blocks. The shipped font, drawn as the game draws it (bold, at the game grid's character size),
// may let only a few printable ASCII glyphs touch one pixel into the next cell.
TEST(FontFitTest, ShippedFontFitsTheGameCell) {
    qv::GraphicsManager& graphics = qv::GraphicsManager::getInstance();
    const int columns = graphics.getColumns();
    const int rows = graphics.getRows();
    const int width = graphics.getWidthPixels();
    const int height = graphics.getHeightPixels();
    configureGraphics();
    const unsigned characterSize = graphics.getGlyphCharacterSize();
    const float cellWidth = graphics.getCellWidth();
    graphics.setColumns(columns);
    graphics.setRows(rows);
    graphics.setWidthPixels(width);
    graphics.setHeightPixels(height);

    sf::Font font;
    ASSERT_TRUE(font.loadFromFile(qv::fontFileName));
    int overhanging = 0;
    std::string offenders;
    for (char ch = '!'; ch <= '~'; ++ch) {
        const int overhang = overhangPixels(font.getGlyph(static_cast<sf::Uint32>(ch), characterSize, true), cellWidth);
        EXPECT_LE(overhang, 1) << "'" << ch << "' reaches " << overhang << " pixels past its cell";
        if (overhang > 0) {
            ++overhanging;
            offenders += ch;
        }
    }
    EXPECT_LE(overhanging, 5) << "glyphs past their cell: " << offenders;
}

} // namespace
