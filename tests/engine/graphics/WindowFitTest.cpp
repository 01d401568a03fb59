#include <gtest/gtest.h>

#include <vector>

#include <qv/graphics/WindowFit.h>

namespace {

using qv::WindowFit;

const sf::Vector2i picture(497, 915);

struct DesktopCase {
    const char* desktop;
    sf::IntRect workArea;
    sf::IntRect window; // the picture's starting window: position and size
};

class WindowStartTest : public ::testing::TestWithParam<DesktopCase> {};

TEST_P(WindowStartTest, StartsAtTheLargestScaleTheWorkAreaHoldsAndInsideIt) {
    const DesktopCase& c = GetParam();
    const sf::IntRect window = WindowFit::startRect(picture, c.workArea);
    EXPECT_EQ(window, c.window) << c.desktop;
    EXPECT_GE(window.left, c.workArea.left);
    EXPECT_GE(window.top, c.workArea.top);
    EXPECT_LE(window.left + window.width + WindowFit::frameAllowanceWidth, c.workArea.left + c.workArea.width);
    EXPECT_LE(window.top + window.height + WindowFit::frameAllowanceHeight, c.workArea.top + c.workArea.height);
}

INSTANTIATE_TEST_SUITE_P(
    Desktops, WindowStartTest,
    ::testing::Values(
        // A 1280 x 1024 screen with a 30-pixel panel on top: the whole picture, heads-up display included.
        DesktopCase{"1280x1024", {0, 30, 1280, 994}, {383, 45, 497, 915}},
        // 1920 x 1080 and 2560 x 1440 hold more than 1x but not 2x: still 1x.
        DesktopCase{"1920x1080", {0, 0, 1920, 1050}, {703, 43, 497, 915}},
        DesktopCase{"2560x1440", {0, 0, 2560, 1410}, {1023, 223, 497, 915}},
        // A 4K screen holds 2x.
        DesktopCase{"3840x2160", {0, 0, 3840, 2130}, {1415, 126, 994, 1830}},
        // A 768-pixel laptop screen with a panel at the left: a fraction of the picture.
        DesktopCase{"1366x768", {64, 0, 1302, 740}, {519, 0, 375, 692}},
        // A huge screen, or a bogus work area, would hold 17x or more: a picture of a gigabyte
        // drawn once a second. The start stops at the largest scale drawn at full speed, 4x.
        DesktopCase{"16000x16000", {0, 0, 16000, 16000}, {6998, 6146, 1988, 3660}},
        DesktopCase{"bogus", {0, 0, 1000000, 1000000}, {498998, 498146, 1988, 3660}}));

TEST(WindowFitTest, AWorkAreaOfExactlyOnePictureWithItsFrameGivesOneToOne) {
    const sf::IntRect area(0, 0, 497 + WindowFit::frameAllowanceWidth, 915 + WindowFit::frameAllowanceHeight);
    EXPECT_FLOAT_EQ(WindowFit::startScale(picture, area), 1.0f);
    const sf::IntRect shorter(0, 0, area.width, area.height - 1);
    EXPECT_LT(WindowFit::startScale(picture, shorter), 1.0f);
}

TEST(WindowFitTest, LetterboxScalesUniformlyAndCentres) {
    // The picture's own size: all of it.
    EXPECT_EQ(WindowFit::letterbox(picture, {497, 915}), sf::FloatRect(0, 0, 497, 915));
    // Wider than the picture: margins left and right, full height.
    EXPECT_EQ(WindowFit::letterbox(picture, {700, 915}), sf::FloatRect(101, 0, 497, 915));
    // Twice as wide and twice as high: exactly 2x.
    EXPECT_EQ(WindowFit::letterbox(picture, {994, 1830}), sf::FloatRect(0, 0, 994, 1830));
    // Taller than the picture: margins above and below.
    const sf::FloatRect tall = WindowFit::letterbox(picture, {497, 1115});
    EXPECT_EQ(tall, sf::FloatRect(0, 100, 497, 915));
    // A shrunk window keeps the aspect ratio.
    const sf::FloatRect small = WindowFit::letterbox(picture, {350, 640});
    EXPECT_NEAR(small.width / small.height, 497.0f / 915.0f, 1e-4f);
    EXPECT_FLOAT_EQ(small.height, 640.0f);
}

struct ScreenCase {
    const char* screen;
    sf::Vector2u size;
    sf::FloatRect placed;
};

class FullscreenPlacementTest : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(FullscreenPlacementTest, TakesTheLargestWholeScaleThatFitsAndAFractionOnlyBelowOne) {
    const ScreenCase& c = GetParam();
    EXPECT_EQ(WindowFit::wholeScaleLetterbox(picture, c.size), c.placed) << c.screen;
}

INSTANTIATE_TEST_SUITE_P(
    Screens, FullscreenPlacementTest,
    ::testing::Values(
        // 1.18x would fit: the picture stays at 1x, centred, margins all round.
        ScreenCase{"1920x1080", {1920, 1080}, {711, 82, 497, 915}},
        // Exactly 2x in height: 2x, touching top and bottom.
        ScreenCase{"3840x1830", {3840, 1830}, {1423, 0, 994, 1830}},
        // Just short of 3x: 2x, not 2.99x.
        ScreenCase{"3840x2744", {3840, 2744}, {1423, 457, 994, 1830}},
        // A narrow, tall screen is limited by its width: 2x, margins above and below.
        ScreenCase{"1200x3000", {1200, 3000}, {103, 585, 994, 1830}},
        // The picture's own size: all of it, no margins.
        ScreenCase{"497x915", {497, 915}, {0, 0, 497, 915}},
        // Lower than the picture: the largest fraction, as a window of that size has it.
        ScreenCase{"1366x768", {1366, 768}, WindowFit::letterbox(picture, {1366, 768})}));

TEST(WindowFitTest, TheScreenAWindowIsOnHoldsMostOfIt) {
    const std::vector<sf::IntRect> screens = {{0, 0, 1920, 1080}, {1920, 0, 2560, 1440}, {-1280, 0, 1280, 1024}};
    struct Case {
        const char* where;
        sf::IntRect window;
        sf::IntRect screen;
    };
    const Case cases[] = {
        {"inside the first", {100, 100, 497, 915}, screens[0]},
        {"inside the second", {2500, 100, 497, 915}, screens[1]},
        {"mostly on the second", {1800, 100, 497, 915}, screens[1]},
        {"mostly on the first", {1600, 100, 497, 915}, screens[0]},
        {"left of the first", {-900, 0, 497, 915}, screens[2]},
        {"off every screen, nearest the second", {5000, 3000, 497, 915}, screens[1]},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WindowFit::screenHolding(c.window, screens), c.screen) << c.where;
    }
    EXPECT_EQ(WindowFit::screenHolding({0, 0, 10, 10}, {}), sf::IntRect());
}

} // namespace
