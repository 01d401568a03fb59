// Pause, volume, palettes, fullscreen and the remembered settings in the real program, driven as a player
// would: keys through the X server, focus taken away by another window, the program started again.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include <SFML/Window/Window.hpp>

#include <qv/graphics/Palette.h>
#include <qv/loop/ScreenNotes.h>
#include <qv/resources/ColorCode.h>

#include "AnnouncedFullscreen.h"
#include "GameProcess.h"
#include "LogLines.h"

namespace {

using qvtest::GameProcess;

void waitMs(int milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

bool samePicture(const sf::Image& a, const sf::Image& b) {
    return a.getSize() == b.getSize() && a.getSize().x > 0 &&
           std::equal(a.getPixelsPtr(), a.getPixelsPtr() + a.getSize().x * a.getSize().y * 4,
                      b.getPixelsPtr());
}

// Takes pictures of the window until one passes the check: the window manager resizes the window and
// the game redraws it in their own time. That picture, or the last one taken when time ran out.
sf::Image pictureOnceItShows(const GameProcess& running, const std::function<bool(const sf::Image&)>& check,
                             int timeoutMs = 5000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    sf::Image picture = running.screenshot("waiting.png");
    while (!check(picture) && std::chrono::steady_clock::now() < end) {
        waitMs(100);
        picture = running.screenshot("waiting.png");
    }
    return picture;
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

    // Down to "Quit to Desktop" on the title screen and Enter: the game ends as a player ends it.
    void quitFromTitle(GameProcess& running) {
        ASSERT_TRUE(running.typeKey("s"));
        ASSERT_TRUE(running.typeKey("s"));
        ASSERT_TRUE(running.typeKey("Return"));
        ASSERT_EQ(running.waitForExit(10000), 0);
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

// The part of a picture from (left, top) on, of the size of another.
sf::Image cropped(const sf::Image& image, sf::Vector2i corner, sf::Vector2u size) {
    sf::Image part;
    part.create(size.x, size.y);
    part.copy(image, 0, 0,
              sf::IntRect(corner.x, corner.y, static_cast<int>(size.x), static_cast<int>(size.y)));
    return part;
}

TEST_F(ComfortsWindowTest, F11AndAltEnterCoverTheScreenAndGiveTheWindowBack) {
    const sf::IntRect windowed = game.geometry();
    const sf::Vector2u screen = qvtest::screenSize();
    ASSERT_GT(screen.x, 0u);
    const sf::Image title = game.screenshot("windowed.png");
    const sf::IntRect wholeScreen(0, 0, static_cast<int>(screen.x), static_cast<int>(screen.y));
    // The test screen holds no cell taller than the picture's own: it is shown at 1x, pixel for
    // pixel, centred.
    const sf::Vector2i corner((static_cast<int>(screen.x) - windowed.width) / 2,
                              (static_cast<int>(screen.y) - windowed.height) / 2);
    const auto showsTitleCentred = [&](const sf::Image& picture) {
        return picture.getSize() == screen && samePicture(cropped(picture, corner, title.getSize()), title);
    };
    for (const char* key : {"F11", "alt+Return"}) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(game.typeKey(key));
        ASSERT_TRUE(game.waitForLog("GraphicsManager::setFullscreen(): Fullscreen.", 2000));
        const sf::Image covered = pictureOnceItShows(game, [&](const sf::Image& picture) {
            return showsTitleCentred(picture) && game.geometry() == wholeScreen;
        });
        EXPECT_EQ(game.geometry(), wholeScreen);
        ASSERT_EQ(covered.getSize(), screen);
        EXPECT_TRUE(showsTitleCentred(covered));
        // Plain margins: the left one all of one colour, the same as the one below.
        const sf::Color plain = covered.getPixel(0, 0);
        EXPECT_EQ(qvtest::countPixels(covered, plain, 0, 0, corner.x, static_cast<int>(screen.y)),
                  corner.x * static_cast<int>(screen.y));
        EXPECT_EQ(covered.getPixel(screen.x / 2, screen.y - 1), plain);

        ASSERT_TRUE(game.typeKey(key));
        ASSERT_TRUE(game.waitForLog("GraphicsManager::setFullscreen(): Windowed.", 2000));
        const sf::Image back = pictureOnceItShows(game, [&](const sf::Image& picture) {
            return samePicture(picture, title) && game.geometry() == windowed;
        });
        EXPECT_EQ(game.geometry(), windowed);
        EXPECT_TRUE(samePicture(back, title));
    }
    // Still on the title screen, the cursor on its first entry: Alt+Enter chose nothing.
    quitFromTitle(game);
}

// Fullscreen is what the window shows, not what was asked: a window manager that announces
// fullscreen and never grants it leaves the game windowed, said so in the log, and not saved as on.
TEST_F(ComfortsWindowTest, FullscreenIgnoredByTheWindowManagerIsNeitherReportedNorSaved) {
    const sf::IntRect windowed = game.geometry();
    {
        const qvtest::AnnouncedFullscreen manager;
        ASSERT_TRUE(manager.isAnnounced());
        ASSERT_TRUE(game.typeKey("F11"));
        EXPECT_TRUE(game.waitForLog("GraphicsManager::setFullscreen(): Error! Fullscreen refused: the window manager "
                                    "did not make the window cover the screen within 2 s; the window stays as it is.",
                                    5000));
    }
    EXPECT_FALSE(qvtest::LogLines::contains("GraphicsManager::setFullscreen(): Fullscreen."));
    EXPECT_EQ(game.geometry(), windowed);
    // A change of volume saves the settings: fullscreen among them, as it is.
    ASSERT_TRUE(game.typeKey("minus"));
    quitFromTitle(game);
    EXPECT_EQ(qvtest::fileText("settings.txt"),
              "quorvel-settings 1\nfullscreen off\nvolume 90\nmuted off\npalette standard\n");
}

TEST_F(ComfortsWindowTest, VolumeMuteAndFullscreenOutliveTheRun) {
    for (const char* key : {"minus", "minus", "m", "F11"}) {
        ASSERT_TRUE(game.typeKey(key));
    }
    ASSERT_TRUE(game.waitForLog("GraphicsManager::setFullscreen(): Fullscreen.", 2000));
    quitFromTitle(game);
    EXPECT_EQ(qvtest::fileText("settings.txt"),
              "quorvel-settings 1\nfullscreen on\nvolume 80\nmuted on\npalette standard\n");

    GameProcess again;
    ASSERT_TRUE(again.start());
    EXPECT_TRUE(again.waitForLog("settings.txt\": fullscreen on, volume 80, muted.", 2000));
    const sf::Vector2u screen = qvtest::screenSize();
    const sf::IntRect wholeScreen(0, 0, static_cast<int>(screen.x), static_cast<int>(screen.y));
    const sf::Image covered = pictureOnceItShows(again, [&](const sf::Image& picture) {
        return picture.getSize() == screen && again.geometry() == wholeScreen;
    });
    EXPECT_EQ(again.geometry(), wholeScreen);
    EXPECT_EQ(covered.getSize(), screen);
    // Plus lifts the mute and goes on from the remembered level.
    ASSERT_TRUE(again.typeKey("plus"));
    EXPECT_TRUE(again.waitForLog("Volume 90 %, listener volume 90.", 2000));
    ASSERT_TRUE(again.sendSignal(SIGTERM));
    ASSERT_EQ(again.waitForExit(10000), 0);
    EXPECT_EQ(qvtest::fileText("settings.txt"),
              "quorvel-settings 1\nfullscreen on\nvolume 90\nmuted off\npalette standard\n");
}

int countAll(const sf::Image& picture, sf::Color color) {
    return qvtest::countPixels(picture, color, 0, 0, static_cast<int>(picture.getSize().x),
                               static_cast<int>(picture.getSize().y));
}

// F9 steps through the palettes, saying which; every pixel of the field takes the palette's yellow;
// the choice outlives the run; and stepping round to the standard palette gives back the very
// picture the game started with.
TEST_F(ComfortsWindowTest, F9StepsThroughThePalettesAndRoundToTheSamePicture) {
    const sf::Image standard = game.screenshot("standard.png");
    const int field = countAll(standard, sf::Color::Yellow);
    ASSERT_GT(field, 0);
    for (const std::string name : {"deuteranopia", "protanopia", "tritanopia"}) {
        ASSERT_TRUE(game.typeKey("F9"));
        ASSERT_TRUE(game.waitForLog("Shortcuts::nextPalette(): Palette: " + name + ".", 2000));
    }
    const sf::Color gold = qv::Palette::named("tritanopia")->colorOf(qv::YELLOW);
    const auto fieldIsGold = [&](const sf::Image& picture) {
        return countAll(picture, gold) == field && countAll(picture, sf::Color::Yellow) == 0;
    };
    // Once the note has gone, the field is where it was, in gold.
    waitMs(static_cast<int>(qv::ScreenNotes::noteMs) + 500);
    EXPECT_TRUE(fieldIsGold(pictureOnceItShows(game, fieldIsGold)));
    quitFromTitle(game);
    EXPECT_NE(qvtest::fileText("settings.txt").find("\npalette tritanopia\n"), std::string::npos);

    GameProcess again;
    ASSERT_TRUE(again.start());
    EXPECT_TRUE(again.waitForLog("settings.txt\": fullscreen off, volume 100, palette tritanopia.", 2000));
    EXPECT_TRUE(fieldIsGold(pictureOnceItShows(again, fieldIsGold)));
    for (const std::string name : {"high-contrast", "standard"}) {
        ASSERT_TRUE(again.typeKey("F9"));
        ASSERT_TRUE(again.waitForLog("Shortcuts::nextPalette(): Palette: " + name + ".", 2000));
    }
    waitMs(static_cast<int>(qv::ScreenNotes::noteMs) + 500);
    EXPECT_TRUE(samePicture(
        pictureOnceItShows(again, [&](const sf::Image& picture) { return samePicture(picture, standard); }),
        standard));
    quitFromTitle(again);
    EXPECT_NE(qvtest::fileText("settings.txt").find("\npalette standard\n"), std::string::npos);
}

TEST_F(ComfortsWindowTest, ADamagedSettingsFileNeverStopsTheStart) {
    quitFromTitle(game);
    const char* const damages[] = {"garbage", "directory"};
    for (const std::string damage : damages) {
        SCOPED_TRACE(damage);
        std::filesystem::remove_all("settings.txt");
        if (damage == "garbage") {
            std::ofstream("settings.txt", std::ios::binary) << "volume loud\n\x01\xff\xfe";
        } else {
            std::filesystem::create_directory("settings.txt");
        }
        GameProcess damaged;
        ASSERT_TRUE(damaged.start());
        EXPECT_TRUE(damaged.waitForLog("SettingsFile::load(): Error! ", 2000));
        // Playing on at the defaults: the first minus gives 90 %.
        ASSERT_TRUE(damaged.typeKey("minus"));
        EXPECT_TRUE(damaged.waitForLog("Volume 90 %, listener volume 90.", 2000));
        quitFromTitle(damaged);
        // The garbage was kept before the file was replaced; the folder was never replaced.
        if (damage == "garbage") {
            EXPECT_EQ(qvtest::fileText("settings.txt.bad"), "volume loud\n\x01\xff\xfe");
        } else {
            EXPECT_TRUE(std::filesystem::is_directory("settings.txt"));
        }
    }
}

} // namespace
