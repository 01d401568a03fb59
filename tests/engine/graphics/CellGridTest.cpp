// A frame may be composed only while every pixel's cells were drawn in the order the compositor
// assumes; anything else must leave it to the batch.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "CellGrid.h"

namespace {

using qv::CellGrid;

// The arguments of one CellGrid::add. Their order in a case's list is the drawing order, which is
// what the grid judges.
struct Call {
    int column;
    int row;
    char ch;
    sf::Color foreground;
    sf::Color background;
    unsigned characterSize;
};

struct Case {
    const char* name;
    std::vector<Call> calls;
    bool drawable;
    // A refused frame keeps what it counted up to the cell it refused.
    int cells;
    // A visible tile and a visible glyph count one each: 'a' in red on blue gives 2, while a
    // transparent colour or a blank character takes away its half.
    int quads;
};

void PrintTo(const Case& test, std::ostream* out) {
    *out << test.name;
}

const sf::Color red = sf::Color::Red;
const sf::Color blue = sf::Color::Blue;
const sf::Color none = sf::Color::Transparent;

// Gives one more colour than count, because the red background joins the palette too and no glyph
// colour equals it. So 15 calls make sixteen colours and 16 make seventeen. Cells run ten to a
// row, so index 10 lands at column 0 of row 1 and the order stays valid.
std::vector<Call> manyColors(int count) {
    std::vector<Call> calls;
    for (int i = 0; i < count; ++i) {
        calls.push_back({i % 10, i / 10, 'a', sf::Color(static_cast<sf::Uint8>(i), 0, 0), red, 14});
    }
    return calls;
}

// Every case runs on a 10 x 10 grid. Columns and rows from -2 to 11 are kept, while -3, 12 and -10
// are skipped without spoiling the frame. A skipped cell also does not count for the order.
const Case cases[] = {
    {"reading order", {{0, 0, 'a', red, blue, 14}, {1, 0, 'b', blue, red, 14}, {0, 1, 'c', red, red, 14}}, true, 3,
     6},
    {"see-through tiles and glyphs", {{0, 0, 'a', none, blue, 14}, {1, 0, 'b', red, none, 14}}, true, 2, 2},
    {"blank glyph needs no page", {{0, 0, ' ', red, blue, 14}, {1, 0, 'b', red, none, 20}}, true, 2, 2},
    {"same cell twice", {{3, 3, 'a', red, blue, 14}, {3, 3, 'b', red, blue, 14}}, false, 1, 2},
    {"back to an earlier row", {{0, 1, 'a', red, blue, 14}, {5, 0, 'b', red, blue, 14}}, false, 1, 2},
    {"half-transparent glyph", {{0, 0, 'a', sf::Color(255, 0, 0, 128), blue, 14}}, false, 0, 0},
    {"half-transparent tile", {{0, 0, 'a', red, sf::Color(0, 0, 255, 1), 14}}, false, 0, 0},
    {"two glyph pages", {{0, 0, 'a', red, blue, 14}, {1, 0, 'b', red, blue, 20}}, false, 1, 2},
    {"far off the screen is skipped", {{-3, 0, 'a', red, blue, 14}, {0, 0, 'b', red, blue, 14},
                                        {0, 12, 'c', red, blue, 14}, {-10, 11, 'd', red, blue, 14}},
     true, 1, 2},
    {"margin cells are kept", {{-2, -2, 'a', red, blue, 14}, {11, 11, 'b', red, blue, 14}}, true, 2, 4},
    {"sixteen colours", manyColors(15), true, 15, 30},
    {"seventeen colours", manyColors(16), false, 15, 30},
};

class CellGridTest : public ::testing::TestWithParam<Case> {};

TEST_P(CellGridTest, KeepsTheFrameDrawableOnlyInOneLayer) {
    CellGrid grid;
    grid.reset(10, 10);
    for (const Call& call : GetParam().calls) {
        grid.add(call.column, call.row, call.ch, call.foreground, call.background, call.characterSize);
    }
    EXPECT_EQ(grid.isDrawable(), GetParam().drawable);
    EXPECT_EQ(grid.getCellCount(), GetParam().cells);
    EXPECT_EQ(grid.getQuadCount(), GetParam().quads);
}

INSTANTIATE_TEST_SUITE_P(Frames, CellGridTest, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so "same cell twice" becomes same_cell_twice. Names must
                             // still differ after the change.
                             std::string name;
                             for (const char c : std::string(info.param.name)) {
                                 name.push_back(std::isalnum(static_cast<unsigned char>(c)) ? c : '_');
                             }
                             return name;
                         });

TEST(CellGridTexels, ResetForgetsTheLastFrameAndStartsDrawable) {
    CellGrid grid;
    grid.reset(4, 3);
    grid.add(1, 1, 'x', red, blue, 14);
    // Row 0 after row 1 breaks the order, which leaves a refused frame for the second reset to
    // clear.
    grid.add(0, 0, 'y', red, blue, 14);
    ASSERT_FALSE(grid.isDrawable());
    grid.reset(4, 3);
    EXPECT_TRUE(grid.isDrawable());
    EXPECT_TRUE(grid.isEmpty());
    EXPECT_TRUE(grid.getPalette().empty());
    const int texels = grid.getTexelColumns() * grid.getTexelRows();
    // The margin lies on both sides of each direction: with a margin of 2 a 4 x 3 grid has 8 x 7 =
    // 56 texels.
    ASSERT_EQ(texels, (4 + 2 * CellGrid::margin) * (3 + 2 * CellGrid::margin));
    for (int i = 0; i < texels; ++i) {
        // A texel is four bytes: the character first, then the palette index of the glyph, then
        // that of the tile. An empty cell needs both the blank character and no tile.
        EXPECT_EQ(grid.getTexels()[i * 4], CellGrid::blank) << i;
        EXPECT_EQ(grid.getTexels()[i * 4 + 2], CellGrid::none) << i;
    }
}

// Without a reset the grid has no columns or rows, yet (-1, -1) falls in the margin and is kept,
// while (5, 5) is beyond it. What remains is twice the margin in each direction, at four bytes a
// texel.
TEST(CellGridTexels, GridOfNoCellsKeepsOnlyItsMargin) {
    CellGrid grid;
    grid.add(-1, -1, 'a', red, blue, 14);
    grid.add(5, 5, 'b', red, blue, 14);
    EXPECT_TRUE(grid.isDrawable());
    EXPECT_EQ(grid.getCellCount(), 1);
    EXPECT_EQ(grid.getTexelColumns() * grid.getTexelRows() * 4, 4 * CellGrid::margin * CellGrid::margin * 4);
}

TEST(CellGridTexels, CellHoldsByteAndPaletteIndices) {
    CellGrid grid;
    grid.reset(4, 3);
    grid.add(2, 1, 'q', blue, red, 14);
    grid.add(3, 1, 'r', red, none, 14);
    const int columns = grid.getTexelColumns();
    // Skips whole rows and then columns, each shifted by the margin. With a margin of 2, cell (2,
    // 1) is texel 3 * 8 + 4 = 28, so its bytes start at 112, and the next cell of the row follows
    // four bytes on.
    const std::uint8_t* first = grid.getTexels() + ((1 + CellGrid::margin) * columns + 2 + CellGrid::margin) * 4;
    EXPECT_EQ(first[0], 'q');
    // Looks the colour up through its index, so the test does not fix the order in which the
    // palette is filled.
    EXPECT_EQ(grid.getPalette()[first[1]], blue);
    EXPECT_EQ(grid.getPalette()[first[2]], red);
    EXPECT_EQ(first[4], 'r');
    EXPECT_EQ(first[6], CellGrid::none);
}

} // namespace
