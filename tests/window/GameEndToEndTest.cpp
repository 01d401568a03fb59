// The real program in a real window, driven with real key presses.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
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
    for (int y = row * cellHeight; y < (row + rows) * cellHeight && y < static_cast<int>(image.getSize().y);
         ++y) {
        for (int x = column * cellWidth;
             x < (column + columns) * cellWidth && x < static_cast<int>(image.getSize().x); ++x) {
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
    // The game plays into whatever audio the machine has, as a player's copy would, rather than
    // into the tests' silent device: without a sound card its sounds are then only checked.
    void SetUp() override {
        qvtest::GameLaunch launch;
        launch.environment.emplace_back("ALSOFT_DRIVERS", "");
        ASSERT_TRUE(game.start(launch)) << "the game did not start or show its window";
    }

    void type(const std::vector<std::string>& keys) {
        for (const std::string& key : keys) {
            ASSERT_TRUE(game.typeKey(key)) << key;
        }
    }

    // The first picture, taken again and again for up to ten seconds, that shows what shows: a
    // frame drawn after the state the test checks, however slowly the machine runs the game.
    // The last picture when none did.
    sf::Image pictureShowing(const std::string& file, const std::function<bool(const sf::Image&)>& shows) {
        sf::Image picture;
        for (int attempt = 0; attempt < 100; ++attempt) {
            picture = game.screenshot(file);
            if (picture.getSize().x > 0 && shows(picture)) {
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return picture;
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
    // What the window and audio libraries say (no sound card here, no vertical sync) is in the log.
    EXPECT_EQ(qvtest::fileText("stderr.txt"), "");
}

// Each picture is awaited until it shows its screen whole; the checks then say what is missing.
TEST_F(GameEndToEndTest, TitleLevelAndLevelListLookAsExpected) {
    // The red block letters of the title picture stand above the menu, whose text is drawn in
    // black over the picture, around the view's centre.
    const auto titleRed = [](const sf::Image& image) { return countInCells(image, red, 4, 5, 63, 15); };
    const auto menuText = [](const sf::Image& image) { return countDarkInCells(image, 30, 25, 16, 6); };
    const sf::Image title = pictureShowing(
        "title.png", [&](const sf::Image& image) { return titleRed(image) > 500 && menuText(image) > 50; });
    ASSERT_EQ(title.getSize(), sf::Vector2u(497, 915));
    EXPECT_GT(titleRed(title), 500);
    EXPECT_GT(menuText(title), 50);

    type({"Return", "Return"});
    // The heads-up display's three labels on the bottom row, the blue tank above them, and no
    // title left.
    const auto hudLabel = [](const sf::Image& image, int column) {
        return countDarkInCells(image, column - 7, 59, 14, 2);
    };
    const auto tankBlue = [](const sf::Image& image) { return countInCells(image, blue, 28, 48, 15, 10); };
    const int hudColumns[] = {11, 35, 59};
    const sf::Image level = pictureShowing("vietnam.png", [&](const sf::Image& image) {
        for (const int column : hudColumns) {
            if (hudLabel(image, column) <= 20) {
                return false;
            }
        }
        return tankBlue(image) > 50 && titleRed(image) == 0;
    });
    for (const int column : hudColumns) {
        EXPECT_GT(hudLabel(level, column), 20) << column;
    }
    EXPECT_GT(tankBlue(level), 50);
    EXPECT_EQ(titleRed(level), 0);

    type({"q"});
    // Back on the level list: its heading, and neither heads-up display nor tank any more.
    const auto heading = [](const sf::Image& image) { return countDarkInCells(image, 29, 25, 12, 1); };
    const auto bottomRows = [](const sf::Image& image) { return countDarkInCells(image, 0, 59, 71, 2); };
    const auto anyBlue = [](const sf::Image& image) { return countInCells(image, blue, 0, 0, 71, 61); };
    const sf::Image list = pictureShowing("level-list.png", [&](const sf::Image& image) {
        return heading(image) > 20 && bottomRows(image) == 0 && anyBlue(image) == 0;
    });
    EXPECT_GT(heading(list), 20);
    EXPECT_EQ(bottomRows(list), 0);
    EXPECT_EQ(anyBlue(list), 0);

    type({"s", "s", "s", "Return"});
    quitFromMainMenu();
}

} // namespace
