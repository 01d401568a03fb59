// The real program in a real window, driven with real key presses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameProcess.h"
#include "LogLines.h"
#include "shell/GameResources.h"

namespace {

using qvtest::countPixels;
using qvtest::GameProcess;

constexpr int cellWidth = 7;
constexpr int cellHeight = 15;
const sf::Color red(255, 0, 0);
const sf::Color blue(0, 0, 255);

// Pixels of a colour within a rectangle of screen cells.
int countInCells(const sf::Image& image, sf::Color color, int column, int row, int columns, int rows) {
    return countPixels(image, color, column * cellWidth, row * cellHeight, columns * cellWidth,
                       rows * cellHeight);
}

// Pixels of black text within a rectangle of screen cells: the glyphs are anti-aliased, so their
// strokes are dark rather than pure black.
int countDarkInCells(const sf::Image& image, int column, int row, int columns, int rows) {
    int count = 0;
    for (int y = row * cellHeight; y < (row + rows) * cellHeight && y < static_cast<int>(image.getSize().y); ++y) {
        for (int x = column * cellWidth; x < (column + columns) * cellWidth && x < static_cast<int>(image.getSize().x);
             ++x) {
            const sf::Color pixel = image.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y));
            count += pixel.r < 128 && pixel.g < 128 && pixel.b < 128 ? 1 : 0;
        }
    }
    return count;
}

std::string fileNameOf(const std::string& path) {
    return path.substr(path.find_last_of('/') + 1);
}

class GameEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(game.start()) << "the game did not start or show its window"; }

    void type(const std::vector<std::string>& keys) {
        for (const std::string& key : keys) {
            ASSERT_TRUE(game.typeKey(key)) << key;
        }
    }

    void quitFromMainMenu() {
        type({"s", "s", "Return"});
        EXPECT_EQ(game.waitForExit(10000), 0);
    }

    GameProcess game;
};

TEST_F(GameEndToEndTest, LoadsEveryResourceInOrderAndQuitsCleanly) {
    quitFromMainMenu();
    const std::vector<std::string> log = qvtest::LogLines::messages();
    size_t started = 0;
    while (started < log.size() && log[started] != "GameManager::startUp(): Game Manager started.") {
        ++started;
    }
    ASSERT_LT(started + gameResourceCount, log.size());
    for (int i = 0; i < gameResourceCount; ++i) {
        EXPECT_EQ(log[started + 1 + i], "Successfully loaded " + fileNameOf(gameResources[i].file) + ".");
    }
    EXPECT_EQ(log.back(), "GameManager::shutDown(): Game Manager shut down.");
}

TEST_F(GameEndToEndTest, TitleLevelAndLevelListLookAsExpected) {
    const sf::Image title = game.screenshot("title.png");
    ASSERT_EQ(title.getSize(), sf::Vector2u(497, 915));
    // The red block letters of the title picture stand above the menu.
    EXPECT_GT(countInCells(title, red, 4, 5, 63, 15), 500);
    // The menu's text is drawn in black over the picture, around the view's centre.
    EXPECT_GT(countDarkInCells(title, 30, 25, 16, 6), 50);

    type({"Return", "Return"});
    ASSERT_TRUE(game.waitForLog("Successfully loaded tank-dat-beat.wav.", 1000));
    const sf::Image level = game.screenshot("vietnam.png");
    // The heads-up display's three labels on the bottom row, and the blue tank above them.
    for (const int column : {11, 35, 59}) {
        EXPECT_GT(countDarkInCells(level, column - 7, 59, 14, 2), 20) << column;
    }
    EXPECT_GT(countInCells(level, blue, 28, 48, 15, 10), 50);
    EXPECT_EQ(countInCells(level, red, 4, 5, 63, 15), 0);

    type({"q"});
    const sf::Image list = game.screenshot("level-list.png");
    // Back on the level list: its heading, and no heads-up display any more.
    EXPECT_GT(countDarkInCells(list, 29, 25, 12, 1), 20);
    EXPECT_EQ(countDarkInCells(list, 0, 59, 71, 2), 0);
    EXPECT_EQ(countInCells(list, blue, 0, 0, 71, 61), 0);

    type({"s", "s", "s", "Return"});
    quitFromMainMenu();
}

} // namespace
