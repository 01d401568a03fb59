#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include <SFML/Graphics.hpp>

#include <qv/core/Constants.h>
#include <qv/graphics/CellShape.h>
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
// blocks. The shipped font, drawn as the game draws it (bold, at the character size of the cell the
// window draws the grid with: the grid's own, or one chosen for a smaller or larger screen), may let
// only a few printable ASCII glyphs touch one pixel into the next cell.
struct FitCase {
    const char* cell;
    sf::Vector2i drawnCell; // (0, 0): the grid's own
    int touching;           // glyphs that may touch the next cell
};

class FontFitTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(FontFitTest, ShippedFontFitsTheCell) {
    qv::GraphicsManager& graphics = qv::GraphicsManager::getInstance();
    const int columns = graphics.getColumns();
    const int rows = graphics.getRows();
    const int width = graphics.getWidthPixels();
    const int height = graphics.getHeightPixels();
    configureGraphics();
    const sf::Vector2f gridCell(graphics.getCellWidth(), graphics.getCellHeight());
    graphics.setColumns(columns);
    graphics.setRows(rows);
    graphics.setWidthPixels(width);
    graphics.setHeightPixels(height);
    const sf::Vector2i drawn = GetParam().drawnCell;
    const qv::CellShape shape =
        drawn == sf::Vector2i() ? qv::CellShape::ofGrid(gridCell) : qv::CellShape::drawn(gridCell, drawn);
    const unsigned characterSize = shape.glyphCharacterSize();
    const float cellWidth = shape.getSize().x;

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
    EXPECT_LE(overhanging, GetParam().touching) << "glyphs past their cell: " << offenders;
}

INSTANTIATE_TEST_SUITE_P(Cells, FontFitTest,
                         // Five pixels wide, a sixth glyph (of &<>Zkz) touches its neighbour.
                         ::testing::Values(FitCase{"game", {0, 0}, 5}, FitCase{"laptop", {5, 11}, 6},
                                           FitCase{"fullscreen1080", {8, 17}, 5},
                                           FitCase{"large", {12, 25}, 5}),
                         [](const ::testing::TestParamInfo<FitCase>& info) {
                             return std::string(info.param.cell);
                         });

} // namespace
