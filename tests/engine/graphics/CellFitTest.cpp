#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

#include <qv/graphics/CellFit.h>

namespace {

using qv::CellChoice;
using qv::CellFit;

constexpr int noCap = 1 << 20;

struct RoomCase {
    const char* room;
    sf::Vector2i cells;
    sf::Vector2i picture;
    sf::Vector2i size;
    int maxSide;
    CellChoice expected;
};

void PrintTo(const RoomCase& c, std::ostream* out) {
    *out << c.room;
}

class CellFitTest : public ::testing::TestWithParam<RoomCase> {};

TEST_P(CellFitTest, TakesTheLargestWholePixelCellOrTheGridsOwnPictureAtAWholeScale) {
    const RoomCase& c = GetParam();
    const CellChoice choice = CellFit::choose(c.cells, c.picture, c.size, c.maxSide);
    EXPECT_EQ(choice.cell, c.expected.cell);
    EXPECT_EQ(choice.wholeScale, c.expected.wholeScale);
    // Whatever is chosen fits the room and the cap.
    const sf::Vector2i drawn =
        choice.drawsOwnCell()
            ? sf::Vector2i(choice.cell.x * c.cells.x, choice.cell.y * c.cells.y)
            : sf::Vector2i(c.picture.x * choice.wholeScale, c.picture.y * choice.wholeScale);
    EXPECT_LE(drawn.x, c.size.x);
    EXPECT_LE(drawn.y, c.size.y);
    EXPECT_LE(drawn.x, c.maxSide);
    EXPECT_LE(drawn.y, c.maxSide);
}

const sf::Vector2i game(71, 61);
const sf::Vector2i gamePicture(497, 915);

INSTANTIATE_TEST_SUITE_P(
    Rooms, CellFitTest,
    ::testing::Values(
        // The window on a 1366 x 768 laptop, less a panel and the window's frame.
        RoomCase{"laptop window", game, gamePicture, {1286, 692}, noCap, {{5, 11}, 0}},
        // A 1920 x 1080 screen, fullscreen: 17 rows of pixels a cell, 8 columns keep the shape.
        RoomCase{"1080 fullscreen", game, gamePicture, {1920, 1080}, noCap, {{8, 17}, 0}},
        // Exactly the grid's picture, twice it, and twice it with room to spare but not a taller cell.
        RoomCase{"the picture's size", game, gamePicture, {497, 915}, noCap, {{0, 0}, 1}},
        RoomCase{"twice the picture", game, gamePicture, {994, 1830}, noCap, {{0, 0}, 2}},
        RoomCase{"twice with room to spare", game, gamePicture, {1920, 1890}, noCap, {{0, 0}, 2}},
        // One row of pixels more than the picture's cell: 7 x 16 beats 7 x 15.
        RoomCase{"a little taller", game, gamePicture, {1000, 976}, noCap, {{7, 16}, 0}},
        // Short of width, the cell gets shorter rather than thinner.
        RoomCase{"narrow", game, gamePicture, {400, 1600}, noCap, {{5, 11}, 0}},
        // A huge screen stops at the cap.
        RoomCase{"capped", game, gamePicture, {16000, 16000}, 4096, {{31, 67}, 0}},
        // Too small for a cell one pixel wide: the caller scales the picture down.
        RoomCase{"tiny", game, gamePicture, {60, 400}, noCap, {{0, 0}, 0}},
        // A grid of fractional cells (12.8 x 32) keeps its own picture where no whole cell is taller.
        RoomCase{"fractional cells at their size", {80, 24}, {1024, 768}, {1024, 768}, noCap, {{0, 0}, 1}},
        RoomCase{"fractional cells, smaller room", {80, 24}, {1024, 768}, {800, 600}, noCap, {{10, 25}, 0}},
        RoomCase{"no cells", {0, 61}, gamePicture, {1920, 1080}, noCap, {{0, 0}, 0}}),
    [](const ::testing::TestParamInfo<RoomCase>& info) {
        std::string name = info.param.room;
        for (char& ch : name) {
            if (!std::isalnum(static_cast<unsigned char>(ch))) {
                ch = '_';
            }
        }
        return name;
    });

} // namespace
