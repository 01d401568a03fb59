/*
 * Tests drawing without a display: the manager is started headless and a CellRecorder takes the
 * place of the window, keeping each drawn cell in order. The tests then compare those cells with
 * the expected positions, characters and colour codes. The manager is one shared object, so
 * settings such as the grid, the headless flag and the recorder outlive a test unless they are put
 * back. The last two tests do without the fixture: one starts with a window but no display and
 * must fail, the other runs the whole engine headless.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include <qv/core/LogManager.h>
#include <qv/graphics/CellRecorder.h>
#include <qv/graphics/GraphicsManager.h>
#include <qv/loop/GameManager.h>
#include <qv/loop/InputManager.h>
#include <qv/resources/Frame.h>
#include <qv/world/WorldManager.h>

#include "FakeClock.h"
#include "LogLines.h"
#include "WorldFixture.h"

namespace {

using qv::GraphicsManager;
using qv::Position;

// The game's grid and world, graphics started headless.
class GraphicsManagerTest : public qvtest::WorldFixture {
protected:
    // Headless has to be set before startUp, which would otherwise try to open a window and fail
    // where there is no display.
    void SetUp() override {
        WorldFixture::SetUp();
        graphics().setHeadless(true);
        ASSERT_EQ(graphics().startUp(), 0);
    }

    // Undoes SetUp in reverse. The recorder is a local of the test body and already gone by now,
    // so the manager must let go of its pointer first. Headless is switched off last, because a
    // later test relies on an ordinary start.
    void TearDown() override {
        graphics().setCellRecorder(nullptr);
        graphics().shutDown();
        graphics().setHeadless(false);
        WorldFixture::TearDown();
    }

    static GraphicsManager& graphics() { return GraphicsManager::getInstance(); }

    // Keeps the positions alone, in drawing order, so that one comparison with block() checks
    // place, count and order together.
    static std::vector<Position> cellsOf(const qv::CellRecorder& recorder) {
        std::vector<Position> cells;
        for (const qv::DrawnCell& cell : recorder.getCells()) {
            cells.emplace_back(cell.x, cell.y);
        }
        return cells;
    }

    // The cells of a width x height block from (left, top), row after row.
    static std::vector<Position> block(int left, int top, int width, int height) {
        // A width or height of 0 gives an empty list, which is what the empty text case expects.
        std::vector<Position> cells;
        for (int y = top; y < top + height; ++y) {
            for (int x = left; x < left + width; ++x) {
                cells.emplace_back(x, y);
            }
        }
        return cells;
    }
};

TEST_F(GraphicsManagerTest, HeadlessStartOpensNoWindowAndDrawingFails) {
    EXPECT_TRUE(graphics().isStarted());
    EXPECT_EQ(graphics().getWindow(), nullptr);
    // With neither a window nor a recorder there is nowhere to draw, so single cells report -1.
    EXPECT_EQ(graphics().drawGlyph(30, 1, 'A', qv::RED), -1);
    EXPECT_EQ(graphics().drawGlyphOnTile(30, 1, 'A', qv::RED, qv::BLUE), -1);
    EXPECT_EQ(graphics().drawText(30, 1, "abc", qv::ALIGN_LEFT, qv::RED), -1);
    // An empty text has no cell that could fail, so it succeeds even here.
    EXPECT_EQ(graphics().drawText(30, 1, "", qv::ALIGN_LEFT, qv::RED), 0);
    // The frame is drawn cell by cell; single cells failing do not fail the frame.
    EXPECT_EQ(graphics().drawSpriteFrame(30, 1, qv::Frame(1, 1, "x", "1", "2"), true), 0);
    // A frame without any cells is refused as a whole, unlike one whose cells fail singly.
    EXPECT_EQ(graphics().drawSpriteFrame(30, 1, qv::Frame(), true), -1);
    graphics().presentFrame();
}

TEST_F(GraphicsManagerTest, SecondStartUpChangesNothing) {
    EXPECT_EQ(graphics().startUp(), 0);
    EXPECT_TRUE(graphics().isStarted());
    EXPECT_EQ(graphics().getWindow(), nullptr);
}

// Pixel sizes set while started are ignored, and 800 is accepted only after shutDown. The column
// count takes effect at once: 497 pixels over 40 columns give cells 12.425 wide.
TEST_F(GraphicsManagerTest, PixelSizeIsFixedOnceStartedButTheGridIsNot) {
    graphics().setWidthPixels(800);
    graphics().setHeightPixels(600);
    EXPECT_EQ(graphics().getWidthPixels(), 497);
    EXPECT_EQ(graphics().getHeightPixels(), 915);
    graphics().setColumns(40);
    EXPECT_FLOAT_EQ(graphics().getCellWidth(), 497.0f / 40.0f);
    graphics().setColumns(71);
    graphics().shutDown();
    graphics().setWidthPixels(800);
    EXPECT_EQ(graphics().getWidthPixels(), 800);
    // Puts the usual width back, since the shared manager would carry 800 into later tests.
    graphics().setWidthPixels(497);
}

struct GridCase {
    int width;
    int height;
    int columns;
    int rows;
    float cellWidth;
    float cellHeight;
    unsigned glyphSize;
    unsigned tileSize;
};

class GraphicsGridTest : public GraphicsManagerTest, public ::testing::WithParamInterface<GridCase> {};

// drawGlyph truncates after doubling, drawGlyphOnTile before.
TEST_P(GraphicsGridTest, CellSizeAndCharacterSizesFollowTheGrid) {
    const GridCase& c = GetParam();
    // The fixture has already started the manager, and the pixel sizes below would be ignored
    // until it is shut down.
    graphics().shutDown();
    graphics().setWidthPixels(c.width);
    graphics().setHeightPixels(c.height);
    graphics().setColumns(c.columns);
    graphics().setRows(c.rows);
    EXPECT_FLOAT_EQ(graphics().getCellWidth(), c.cellWidth);
    EXPECT_FLOAT_EQ(graphics().getCellHeight(), c.cellHeight);
    // For 1024 pixels over 80 columns a cell is 12.8 wide: doubled first it is 25.6 and becomes
    // 25, cut first it is 12 and becomes 24. At a whole 7 both ways give 14.
    EXPECT_EQ(graphics().getGlyphCharacterSize(), c.glyphSize);
    EXPECT_EQ(graphics().getTileCharacterSize(), c.tileSize);
}

INSTANTIATE_TEST_SUITE_P(Grids, GraphicsGridTest,
                         ::testing::Values(GridCase{497, 915, 71, 61, 7.0f, 15.0f, 14, 14},
                                           GridCase{1024, 768, 80, 24, 12.8f, 32.0f, 25, 24},
                                           GridCase{497, 915, 39, 30, 497.0f / 39, 30.5f, 25, 24}));

TEST_F(GraphicsManagerTest, WorldCellsBecomePixelsFromTheViewCorner) {
    // The numbers below hold for a view starting at column 29 and cells of 7 x 15 pixels: (30, 2)
    // is one column and two rows in, so (7, 30). Cells left of or above the view get negative
    // pixels and are not clamped.
    ASSERT_EQ(qv::WorldManager::getInstance().getViewBox().corner, Position(29, 0));
    EXPECT_EQ(graphics().cellToPixel(29, 0), sf::Vector2i(0, 0));
    EXPECT_EQ(graphics().cellToPixel(30, 2), sf::Vector2i(7, 30));
    EXPECT_EQ(graphics().cellToPixel(99, 60), sf::Vector2i(490, 900));
    EXPECT_EQ(graphics().cellToPixel(28, -1), sf::Vector2i(-7, -15));
    // Far-off cells stay far off instead of wrapping around.
    EXPECT_GT(graphics().cellToPixel(INT_MAX, 0).x, 100000);
    // Subtracting the view's corner from INT_MIN in int would overflow, and a wrapped result could
    // land on the screen.
    EXPECT_LT(graphics().cellToPixel(INT_MIN, 0).x, -100000);
}

TEST_F(GraphicsManagerTest, RecorderSeesEveryCallEvenWithoutAWindow) {
    qv::CellRecorder recorder;
    graphics().setCellRecorder(&recorder);
    // The same call returns -1 without a recorder; with one attached the cell counts as drawn.
    EXPECT_EQ(graphics().drawGlyph(30, 1, 'A', qv::RED), 0);
    // 12 is no known colour code. The recorder must keep it and BACKGROUND as they were passed,
    // not as the colours they would be drawn in.
    EXPECT_EQ(graphics().drawGlyphOnTile(31, 2, 'B', 12, qv::BACKGROUND), 0);
    ASSERT_EQ(recorder.getCells().size(), 2u);
    const qv::DrawnCell& glyph = recorder.getCells()[0];
    EXPECT_EQ(glyph.ch, 'A');
    EXPECT_EQ(glyph.foreground, qv::RED);
    EXPECT_FALSE(glyph.onTile);
    const qv::DrawnCell* const tile = recorder.lastAt(31, 2);
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->foreground, 12);
    EXPECT_TRUE(tile->onTile);
    EXPECT_EQ(tile->background, qv::BACKGROUND);
}

// Without columns there is no cell size to draw with, so the calls fail before the recorder hears
// of them.
TEST_F(GraphicsManagerTest, AGridWithoutCellsDrawsNothing) {
    qv::CellRecorder recorder;
    graphics().setCellRecorder(&recorder);
    graphics().setColumns(0);
    EXPECT_EQ(graphics().drawGlyph(30, 1, 'A', qv::RED), -1);
    EXPECT_EQ(graphics().drawGlyphOnTile(30, 1, 'A', qv::RED, qv::RED), -1);
    EXPECT_TRUE(recorder.getCells().empty());
    graphics().setColumns(71);
}

struct TextCase {
    const char* text;
    int alignment;
    int firstColumn;
};

class GraphicsTextTest : public GraphicsManagerTest, public ::testing::WithParamInterface<TextCase> {};

// An anchor at column 10 is moved left by half the length for centred text and by the full length
// for right-aligned text, so "Abc de" starts at 7 or 4 and the right-aligned text ends at column
// 9. The half is cut to a whole number: "Odd" starts at 9. An unknown alignment, here 7, behaves
// like left.
TEST_P(GraphicsTextTest, TextRunsRightwardFromItsAlignedStart) {
    const TextCase& c = GetParam();
    qv::CellRecorder recorder;
    graphics().setCellRecorder(&recorder);
    const std::string text = c.text;
    EXPECT_EQ(graphics().drawText(10, 4, text, c.alignment, qv::CYAN), 0);
    EXPECT_EQ(cellsOf(recorder),
              block(c.firstColumn, 4, static_cast<int>(text.size()), text.empty() ? 0 : 1));
    EXPECT_EQ(recorder.textAt(c.firstColumn, 4, static_cast<int>(text.size())), text);
    for (const qv::DrawnCell& cell : recorder.getCells()) {
        EXPECT_EQ(cell.foreground, qv::CYAN);
        EXPECT_FALSE(cell.onTile);
    }
}

INSTANTIATE_TEST_SUITE_P(Alignments, GraphicsTextTest,
                         ::testing::Values(TextCase{"Abc de", qv::ALIGN_CENTER, 7},
                                           TextCase{"Abc de", qv::ALIGN_RIGHT, 4},
                                           TextCase{"Abc de", qv::ALIGN_LEFT, 10}, TextCase{"Abc de", 7, 10},
                                           TextCase{"Odd", qv::ALIGN_CENTER, 9},
                                           TextCase{"", qv::ALIGN_CENTER, 10}));

struct FrameCase {
    int width;
    int height;
    bool centered;
    Position topLeft;
};

class GraphicsFrameTest : public GraphicsManagerTest, public ::testing::WithParamInterface<FrameCase> {};

// A centred frame starts half its size, rounded down, before the given cell: 5 x 3 at (10, 10)
// starts at (8, 9). With an even size the given cell lies just past the middle, so 4 x 4 starts at
// (8, 8).
TEST_P(GraphicsFrameTest, FrameCoversItsBlockRowByRow) {
    const FrameCase& c = GetParam();
    qv::CellRecorder recorder;
    graphics().setCellRecorder(&recorder);
    const size_t cells = static_cast<size_t>(c.width * c.height);
    std::string characters;
    for (size_t i = 0; i < cells; ++i) {
        // Every cell gets its own letter, so swapped rows and columns would show in the characters
        // even where the block is square.
        characters.push_back(static_cast<char>('a' + i));
    }
    const qv::Frame frame(c.width, c.height, characters, std::string(cells, '1'), std::string(cells, '8'));
    EXPECT_EQ(graphics().drawSpriteFrame(10, 10, frame, c.centered), 0);
    EXPECT_EQ(cellsOf(recorder), block(c.topLeft.x, c.topLeft.y, c.width, c.height));
    for (size_t i = 0; i < recorder.getCells().size(); ++i) {
        EXPECT_EQ(recorder.getCells()[i].ch, characters[i]);
    }
}

INSTANTIATE_TEST_SUITE_P(Frames, GraphicsFrameTest,
                         ::testing::Values(FrameCase{5, 3, true, {8, 9}}, FrameCase{4, 4, true, {8, 8}},
                                           FrameCase{5, 3, false, {10, 10}},
                                           FrameCase{1, 1, true, {10, 10}}));

TEST_F(GraphicsManagerTest, FrameDigitsBecomeColourCodesAndStrayDigitsTransparent) {
    qv::CellRecorder recorder;
    graphics().setCellRecorder(&recorder);
    // Read column by column: the third cell has the stray 'x' as its foreground and '9' as its
    // background, so it is transparent on the background colour. The blank in the characters is
    // still drawn as a cell.
    graphics().drawSpriteFrame(0, 0, qv::Frame(4, 1, "ab c", "19x0", "8x93"), false);
    ASSERT_EQ(recorder.getCells().size(), 4u);
    const int foreground[] = {qv::RED, qv::BACKGROUND, qv::TRANSPARENT, qv::BLACK};
    const int background[] = {qv::TRANSPARENT, qv::TRANSPARENT, qv::BACKGROUND, qv::YELLOW};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(recorder.getCells()[i].foreground, foreground[i]) << i;
        EXPECT_EQ(recorder.getCells()[i].background, background[i]) << i;
        EXPECT_TRUE(recorder.getCells()[i].onTile);
    }
}

// The frame claims 3 x 1000000 cells but holds four characters, so drawing has to end with the
// text and not with the claimed size. The fourth character, 'd', wraps to column 0 of row 1. Cells
// without a colour digit are transparent.
TEST_F(GraphicsManagerTest, HandBuiltFrameShorterThanItsSizeDrawsOnlyWhatItHolds) {
    qv::CellRecorder recorder;
    graphics().setCellRecorder(&recorder);
    EXPECT_EQ(graphics().drawSpriteFrame(0, 0, qv::Frame(3, 1000000, "abcd", "1", ""), false), 0);
    ASSERT_EQ(recorder.getCells().size(), 4u);
    EXPECT_EQ(recorder.getCells()[0].foreground, qv::RED);
    EXPECT_EQ(recorder.getCells()[1].foreground, qv::TRANSPARENT);
    EXPECT_EQ(recorder.getCells()[3].background, qv::TRANSPARENT);
    EXPECT_EQ(recorder.lastAt(0, 1)->ch, 'd');
}

// Opening a window needs a display; without one the start fails cleanly instead of ending the
// program.
TEST(GraphicsStartTest, WithoutADisplayTheWindowCannotBeOpened) {
    qv::LogManager::getInstance().startUp();
    const char* const saved = std::getenv("DISPLAY");
    // Copied before the variable is removed, because the text behind getenv's pointer need not
    // survive unsetenv. Afterwards the pointer serves only to tell whether the variable was set.
    const std::string display = saved != nullptr ? saved : "";
    unsetenv("DISPLAY");
    GraphicsManager& graphics = GraphicsManager::getInstance();
    // Headless is off here, so this start really tries to open a window.
    EXPECT_EQ(graphics.startUp(), -1);
    EXPECT_FALSE(graphics.isStarted());
    EXPECT_EQ(graphics.getWindow(), nullptr);
    // If the variable was not set before, it stays unset and is not replaced by an empty one.
    if (saved != nullptr) {
        setenv("DISPLAY", display.c_str(), 1);
    }
    // The log is closed before its lines are searched, so the message has been written out by
    // then.
    qv::LogManager::getInstance().shutDown();
    EXPECT_TRUE(
        qvtest::LogLines::contains("GraphicsManager::startUp(): Error! Failed to allocate new window."));
}

} // namespace

namespace {

// The whole engine, started the way the program starts it but headless, runs with no display and
// no font: the graphics manager opens nothing and the input manager reads nothing.
TEST(GraphicsHeadlessEngineTest, GameManagerStartsAndStepsWithoutADisplay) {
    const char* const saved = std::getenv("DISPLAY");
    const std::string display = saved != nullptr ? saved : "";
    unsetenv("DISPLAY");
    qvtest::FakeClock clock;
    qv::GameManager& game = qv::GameManager::getInstance();
    // The clock is a local object, so it is handed over before the start and taken back with
    // nullptr below, before it goes out of scope.
    game.setClock(&clock);
    GraphicsManager& graphics = GraphicsManager::getInstance();
    // The flag must be set first, because the game manager's startUp starts the graphics as well.
    graphics.setHeadless(true);

    EXPECT_EQ(game.startUp(), 0);
    EXPECT_TRUE(graphics.isStarted());
    EXPECT_EQ(graphics.getWindow(), nullptr);
    EXPECT_TRUE(qv::InputManager::getInstance().isStarted());
    // Several steps, so that the loop is also run after a first frame has gone through without a
    // window.
    for (int i = 0; i < 3; ++i) {
        game.step();
    }
    game.shutDown();
    EXPECT_FALSE(graphics.isStarted());

    // Both singletons get their ordinary settings back for whatever test runs next.
    graphics.setHeadless(false);
    game.setClock(nullptr);
    if (saved != nullptr) {
        setenv("DISPLAY", display.c_str(), 1);
    }
}

} // namespace
