// Pause and volume in the real program, driven as a player would: keys through the X server, focus
// taken away by another window.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include <SFML/Window/Window.hpp>

#include "GameProcess.h"

namespace {

using qvtest::GameProcess;

void waitMs(int milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

bool samePicture(const sf::Image& a, const sf::Image& b) {
    return a.getSize() == b.getSize() && a.getSize().x > 0 &&
           std::equal(a.getPixelsPtr(), a.getPixelsPtr() + a.getSize().x * a.getSize().y * 4, b.getPixelsPtr());
}

class ComfortsWindowTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(game.start()) << "the game did not start or show its window"; }

    // Two pictures of the window taken a second and a half apart.
    bool standsStill() const {
        const sf::Image first = game.screenshot("first.png");
        waitMs(1500);
        const sf::Image second = game.screenshot("second.png");
        return samePicture(first, second);
    }

    // Enter on "Level Select", Enter on "Vietnam".
    void startVietnam() {
        ASSERT_TRUE(game.typeKey("Return"));
        ASSERT_TRUE(game.typeKey("Return"));
    }

    // Gives the keyboard focus to an X window and waits until the server did.
    static void focus(const std::string& windowId) {
        ASSERT_EQ(std::system(("xdotool windowfocus --sync " + windowId + " >/dev/null 2>&1").c_str()), 0);
        waitMs(300);
    }

    GameProcess game;
};

TEST_F(ComfortsWindowTest, PPausesTheLevelAndPResumesIt) {
    startVietnam();
    EXPECT_FALSE(standsStill()) << "the level should scroll";
    ASSERT_TRUE(game.typeKey("p"));
    ASSERT_TRUE(game.waitForLog("GameManager::setPaused(): Paused.", 2000));
    EXPECT_TRUE(standsStill());
    ASSERT_TRUE(game.typeKey("p"));
    ASSERT_TRUE(game.waitForLog("GameManager::setPaused(): Resumed.", 2000));
    EXPECT_FALSE(standsStill());
}

TEST_F(ComfortsWindowTest, AnotherWindowTakingFocusPausesTheLevel) {
    startVietnam();
    focus(game.window());
    sf::Window other(sf::VideoMode(120, 80), "Other");
    focus(std::to_string(static_cast<unsigned long>(other.getSystemHandle())));
    ASSERT_TRUE(game.waitForLog("GameManager::setPaused(): Paused.", 3000));
    EXPECT_TRUE(standsStill());
    // Coming back leaves it paused until the player resumes.
    focus(game.window());
    EXPECT_TRUE(standsStill());
}

TEST_F(ComfortsWindowTest, VolumeKeysSetTheListenerAndTheMenusShowTheNote) {
    ASSERT_TRUE(game.typeKey("minus"));
    EXPECT_TRUE(game.waitForLog("Volume 90 %, listener volume 90.", 2000));
    ASSERT_TRUE(game.typeKey("KP_Subtract"));
    EXPECT_TRUE(game.waitForLog("Volume 80 %, listener volume 80.", 2000));
    ASSERT_TRUE(game.typeKey("m"));
    EXPECT_TRUE(game.waitForLog("Muted, listener volume 0.", 2000));
    ASSERT_TRUE(game.typeKey("KP_Add"));
    EXPECT_TRUE(game.waitForLog("Volume 90 %, listener volume 90.", 2000));
    // The note stays a moment, then goes: the picture changes back by itself.
    EXPECT_FALSE(standsStill());
}

} // namespace
