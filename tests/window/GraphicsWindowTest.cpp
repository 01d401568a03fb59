#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include <SFML/Graphics.hpp>
#include <X11/Xlib.h>

#include <qv/core/Constants.h>
#include <qv/core/LogManager.h>
#include <qv/graphics/DesktopWorkArea.h>
#include <qv/graphics/GraphicsManager.h>
#include <qv/graphics/WindowFit.h>
#include <qv/loop/InputManager.h>
#include <qv/world/WorldManager.h>

#include "LogLines.h"
#include "TestPaths.h"

namespace {

using qv::GraphicsManager;

// A real window of the game's size under the test display.
class GraphicsWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        qv::LogManager::getInstance().startUp();
        qv::LogManager::getInstance().setFlushEachLine(true);
        graphics().setHeadless(false);
        graphics().setWidthPixels(497);
        graphics().setHeightPixels(915);
        graphics().setColumns(71);
        graphics().setRows(61);
    }

    void TearDown() override {
        graphics().shutDown();
        graphics().setFitToDesktop(false);
        graphics().setWindowTitle(qv::windowTitle);
        graphics().setBackgroundColor(sf::Color::Black);
        graphics().setWidthPixels(1024);
        graphics().setHeightPixels(768);
        graphics().setColumns(80);
        graphics().setRows(24);
        qv::LogManager::getInstance().shutDown();
    }

    static GraphicsManager& graphics() { return GraphicsManager::getInstance(); }

    // The back buffer as drawn so far.
    static sf::Image capture() {
        graphics().flushDrawing();
        sf::RenderWindow& window = *graphics().getWindow();
        sf::Texture texture;
        texture.create(window.getSize().x, window.getSize().y);
        texture.update(window);
        return texture.copyToImage();
    }

    // Resizes the window as a player dragging its border would, and waits until the window has the size.
    static bool resizeWindow(unsigned width, unsigned height) {
        sf::RenderWindow& window = *graphics().getWindow();
        window.setSize(sf::Vector2u(width, height));
        for (int tries = 0; tries < 100 && window.getSize() != sf::Vector2u(width, height); ++tries) {
            sf::Event event;
            while (window.pollEvent(event)) {
            }
            sf::sleep(sf::milliseconds(10));
        }
        return window.getSize() == sf::Vector2u(width, height);
    }

    static int countPixels(const sf::Image& image, sf::Color color, unsigned left = 0, unsigned right = ~0u) {
        int count = 0;
        for (unsigned y = 0; y < image.getSize().y; ++y) {
            for (unsigned x = left; x < image.getSize().x && x < right; ++x) {
                count += image.getPixel(x, y) == color ? 1 : 0;
            }
        }
        return count;
    }
};

TEST_F(GraphicsWindowTest, StartUpOpensOneWindowOfTheConfiguredSize) {
    ASSERT_EQ(graphics().startUp(), 0);
    sf::RenderWindow* const window = graphics().getWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isOpen());
    EXPECT_EQ(window->getSize(), sf::Vector2u(497, 915));
    EXPECT_EQ(graphics().startUp(), 0);
    EXPECT_EQ(graphics().getWindow(), window);
    graphics().shutDown();
    EXPECT_EQ(graphics().getWindow(), nullptr);
    EXPECT_FALSE(graphics().isStarted());
}

// A game built on the engine names its own window; the engine's name is only the default.
TEST_F(GraphicsWindowTest, TheWindowTakesTheTitleTheGameSets) {
    const auto titleOnTheDisplay = [] {
        Display* display = XOpenDisplay(nullptr);
        char* name = nullptr;
        XFetchName(display, graphics().getWindow()->getSystemHandle(), &name);
        const std::string title = name == nullptr ? "" : name;
        if (name != nullptr) {
            XFree(name);
        }
        XCloseDisplay(display);
        return title;
    };
    graphics().setWindowTitle("Catch the stars");
    ASSERT_EQ(graphics().startUp(), 0);
    EXPECT_EQ(titleOnTheDisplay(), "Catch the stars");
    graphics().shutDown();

    graphics().setWindowTitle(qv::windowTitle);
    ASSERT_EQ(graphics().startUp(), 0);
    EXPECT_EQ(titleOnTheDisplay(), qv::windowTitle);
}

TEST_F(GraphicsWindowTest, DrawingWorksWhileTheWindowIsOpen) {
    ASSERT_EQ(graphics().startUp(), 0);
    EXPECT_EQ(graphics().drawGlyph(3, 3, '@', qv::RED), 0);
    EXPECT_EQ(graphics().drawGlyphOnTile(4, 3, '@', qv::RED, qv::BLUE), 0);
    EXPECT_EQ(graphics().drawText(3, 5, "Quorvel", qv::ALIGN_CENTER, 42), 0);
    graphics().presentFrame();
}

TEST_F(GraphicsWindowTest, PresentShowsTheFrameAndStartsTheNextOnTheBackground) {
    ASSERT_EQ(graphics().startUp(), 0);
    qv::WorldManager::getInstance().setViewBox(qv::Box(qv::Position(0, 0), 71, 61));
    graphics().setBackgroundColor(sf::Color::Yellow);
    graphics().presentFrame();
    EXPECT_EQ(countPixels(capture(), sf::Color::Yellow), 497 * 915);

    // Cell (2, 2) is pixel (14, 30); its 7 x 14 tile at (12.5, 25.5) has all its edges on pixel
    // centres. OpenGL counts rows from the bottom, so the left and the bottom edge take their
    // pixels: columns 12 .. 18, rows 26 .. 39.
    graphics().drawGlyphOnTile(2, 2, ' ', qv::WHITE, qv::BLUE);
    const sf::Image tile = capture();
    EXPECT_EQ(countPixels(tile, sf::Color::Blue), 7 * 14);
    EXPECT_EQ(tile.getPixel(12, 26), sf::Color::Blue);
    EXPECT_EQ(tile.getPixel(18, 39), sf::Color::Blue);
    EXPECT_EQ(tile.getPixel(11, 26), sf::Color::Yellow);
    EXPECT_EQ(tile.getPixel(12, 25), sf::Color::Yellow);
    EXPECT_EQ(tile.getPixel(19, 39), sf::Color::Yellow);
    EXPECT_EQ(tile.getPixel(18, 40), sf::Color::Yellow);

    graphics().presentFrame();
    EXPECT_EQ(countPixels(capture(), sf::Color::Yellow), 497 * 915);
    qv::WorldManager::getInstance().setViewBox(qv::Box());
}

TEST_F(GraphicsWindowTest, BackgroundTilesTakeTheBackgroundOfTheirMoment) {
    ASSERT_EQ(graphics().startUp(), 0);
    qv::WorldManager::getInstance().setViewBox(qv::Box(qv::Position(0, 0), 71, 61));
    graphics().setBackgroundColor(sf::Color::Yellow);
    graphics().presentFrame();
    graphics().setBackgroundColor(sf::Color::Green);
    graphics().drawGlyphOnTile(2, 2, ' ', qv::WHITE, qv::BACKGROUND);
    graphics().setBackgroundColor(sf::Color::Yellow);
    EXPECT_EQ(countPixels(capture(), sf::Color::Green), 7 * 14);
    qv::WorldManager::getInstance().setViewBox(qv::Box());
}

TEST_F(GraphicsWindowTest, MissingFontFailsTheStartButKeepsTheWindowForTheNextTry) {
    namespace fs = std::filesystem;
    fs::remove(qv::fontFileName);
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(graphics().startUp(), -1);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Error! Unable to load font qv-font.ttf.\n");
    EXPECT_FALSE(graphics().isStarted());
    sf::RenderWindow* const window = graphics().getWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(qvtest::LogLines::contains("GraphicsManager::startUp(): Error! Unable to load font."));

    fs::create_symlink(fs::path(qvtest::runtimeDir()) / qv::fontFileName, qv::fontFileName);
    EXPECT_EQ(graphics().startUp(), 0);
    EXPECT_TRUE(graphics().isStarted());
    EXPECT_EQ(graphics().getWindow(), window);
}

TEST_F(GraphicsWindowTest, FittedToTheDesktopTheWindowStartsInsideTheWorkArea) {
    graphics().setFitToDesktop(true);
    ASSERT_EQ(graphics().startUp(), 0);
    const sf::IntRect expected =
        qv::WindowFit::startRect(sf::Vector2i(71, 61), sf::Vector2i(497, 915), qv::DesktopWorkArea::query());
    EXPECT_EQ(graphics().getWindow()->getSize(),
              sf::Vector2u(static_cast<unsigned>(expected.width), static_cast<unsigned>(expected.height)));
    // The picture keeps its own size in pixels and cells, whatever the window's.
    EXPECT_FLOAT_EQ(graphics().getCellWidth(), 7.0f);
    EXPECT_FLOAT_EQ(graphics().getCellHeight(), 15.0f);
}

TEST_F(GraphicsWindowTest, AResizedWindowKeepsTheAspectAndShowsMarginsDarkerThanTheField) {
    ASSERT_EQ(graphics().startUp(), 0);
    qv::WorldManager::getInstance().setViewBox(qv::Box(qv::Position(0, 0), 71, 61));
    graphics().setBackgroundColor(sf::Color::Yellow);
    ASSERT_TRUE(resizeWindow(700, 915));
    graphics().presentFrame();

    // At 1x in a wider window the picture stands in the middle, 101 pixels from the left. A tile
    // just past the picture's right edge would show in the margin if nothing covered it.
    graphics().drawGlyphOnTile(2, 2, ' ', qv::WHITE, qv::BLUE);
    graphics().drawGlyphOnTile(71, 2, ' ', qv::WHITE, qv::BLUE);
    const sf::Image picture = capture();
    ASSERT_EQ(picture.getSize(), sf::Vector2u(700, 915));
    EXPECT_EQ(picture.getPixel(101 + 12, 26), sf::Color::Blue);
    EXPECT_EQ(picture.getPixel(101 + 18, 39), sf::Color::Blue);
    EXPECT_EQ(picture.getPixel(101 + 11, 26), sf::Color::Yellow);
    // The margins in a darker colour of their own: where the field ends shows.
    const sf::Color margin = graphics().getMarginColor();
    EXPECT_LT(margin.r + margin.g + margin.b, 255 + 255);
    EXPECT_EQ(countPixels(picture, margin, 0, 101), 101 * 915);
    EXPECT_EQ(countPixels(picture, margin, 598), 102 * 915);
    // A colour given for them is kept whatever the field's.
    graphics().setMarginColor(sf::Color(20, 30, 40));
    graphics().setBackgroundColor(sf::Color::Blue);
    const sf::Image recoloured = capture();
    EXPECT_EQ(countPixels(recoloured, sf::Color(20, 30, 40), 0, 101), 101 * 915);
    graphics().setMarginColor(sf::Color::Transparent);
    qv::WorldManager::getInstance().setViewBox(qv::Box());
}

struct PointerCase {
    const char* where;
    sf::Vector2u window;
    sf::Vector2i pixel;
    qv::Position cell;
};

// The pointer finds the cell drawn under it at every window size: at the picture's own size and at
// whole scales of it, and where the grid is drawn with a cell of its own (first and last pixels of a
// cell, the picture placed in the middle of the window, pixels left of or above it counting toward
// zero as they do at the picture's size).
TEST_F(GraphicsWindowTest, PointerPixelsMapToTheCellUnderThemAtAnyWindowSize) {
    const PointerCase cases[] = {
        {"1x", {497, 915}, {300, 160}, {42, 10}},
        {"1x, left of the picture", {497, 915}, {-20, 40}, {-2, 2}},
        {"2x, a cell's first pixel", {994, 1830}, {140, 300}, {10, 10}},
        {"2x, the last pixel of the cell before", {994, 1830}, {139, 299}, {9, 9}},
        // 5 x 11 cells, the picture (355 x 671) 465 pixels from the left and 10 from the top.
        {"5x11, the first cell's first pixel", {1286, 692}, {465, 10}, {0, 0}},
        {"5x11, a cell's last pixel", {1286, 692}, {465 + 5 * 10 - 1, 10 + 11 * 2 - 1}, {9, 1}},
        {"5x11, the next cell's first pixel", {1286, 692}, {465 + 5 * 10, 10 + 11 * 2}, {10, 2}},
        {"5x11, the last cell", {1286, 692}, {465 + 354, 10 + 670}, {70, 60}},
        {"5x11, just above and left of the picture", {1286, 692}, {464, 9}, {0, 0}},
        // 8 x 17 cells fill the window exactly.
        {"8x17, a cell's first pixel", {568, 1037}, {80, 34}, {10, 2}},
        {"8x17, the last pixel of the cell before", {568, 1037}, {79, 33}, {9, 1}},
        // 4 x 9 cells (the window is too narrow for 5 x 10): the picture (284 x 549) at (33, 45).
        {"4x9", {350, 640}, {33 + 4 * 66 + 3, 45 + 9 * 12}, {66, 12}},
    };
    ASSERT_EQ(graphics().startUp(), 0);
    for (const PointerCase& c : cases) {
        SCOPED_TRACE(c.where);
        ASSERT_TRUE(resizeWindow(c.window.x, c.window.y));
        EXPECT_EQ(qv::InputManager::pixelToCell(c.pixel.x, c.pixel.y), c.cell);
    }
}

} // namespace
