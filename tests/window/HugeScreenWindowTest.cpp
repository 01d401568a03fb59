// The real program on a screen of 16384 x 16384 pixels, an X server of its own: the picture was
// shown at 17x there, a gigabyte composed every frame after a minute and a half of calibration,
// and fullscreen was saved, so every later start froze the same way. The game must stay as quick
// to answer as on any screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

#include "GameProcess.h"

namespace {

namespace fs = std::filesystem;
using qvtest::GameProcess;

// An Xvfb server with one huge screen on a display number nothing else uses, which is the
// display of this test process (and so of xdotool and the game) while it lives.
class HugeDisplay {
public:
    HugeDisplay() {
        const char* const previous = std::getenv("DISPLAY");
        m_previous = previous != nullptr ? previous : "";
        for (int number = 420; number < 480 && m_name.empty(); ++number) {
            const std::string n = std::to_string(number);
            if (!fs::exists("/tmp/.X11-unix/X" + n) && !fs::exists("/tmp/.X" + n + "-lock")) {
                m_name = ":" + n;
            }
        }
        m_server = fork();
        if (m_server == 0) {
            execlp("Xvfb", "Xvfb", m_name.c_str(), "-screen", "0", "16384x16384x24", "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        const std::string socket = "/tmp/.X11-unix/X" + m_name.substr(1);
        for (int waited = 0; waited < 20000 && !fs::exists(socket); waited += 50) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        if (fs::exists(socket)) {
            setenv("DISPLAY", m_name.c_str(), 1);
        }
    }
    ~HugeDisplay() {
        if (m_previous.empty()) {
            unsetenv("DISPLAY");
        } else {
            setenv("DISPLAY", m_previous.c_str(), 1);
        }
        if (m_server > 0) {
            kill(m_server, SIGTERM);
            waitpid(m_server, nullptr, 0);
        }
    }

    bool isUp() const { return std::getenv("DISPLAY") != nullptr && m_name == std::getenv("DISPLAY"); }

private:
    std::string m_name;
    std::string m_previous;
    pid_t m_server = -1;
};

TEST(HugeScreenWindowTest, TheGameStartsAnswersAndRefusesToCoverTheScreenWithoutFreezing) {
    HugeDisplay display;
    ASSERT_TRUE(display.isUp()) << "Xvfb did not start with a 16384 x 16384 screen";
    GameProcess game;
    ASSERT_TRUE(game.start()) << "the game did not show its title screen";
    // The window starts at the largest picture drawn at full speed, not at the screen's 17x.
    const sf::IntRect window = game.geometry();
    EXPECT_LE(std::max(window.width, window.height), 4096);
    // The freeze took a minute and a half; the bounds leave room for a machine busy with builds,
    // where calibrating on this screen alone has taken over 5 s.
    EXPECT_TRUE(game.waitForLog("ComposedDrawing::calibrate(): dense frames", 30000));

    ASSERT_TRUE(game.typeKey("F11"));
    EXPECT_TRUE(game.waitForLog("GraphicsManager::setFullscreen(): Error! Fullscreen refused: the screen is 16384 x "
                                "16384 pixels, more than the 8192 a side the game covers; the window stays as it is.",
                                10000));
    EXPECT_EQ(game.geometry(), window);
    // Still answering: a key's note within seconds, not the minutes a frame at 17x took.
    ASSERT_TRUE(game.typeKey("minus"));
    EXPECT_TRUE(game.waitForLog("Volume 90 %, listener volume 90.", 10000));

    ASSERT_TRUE(game.sendSignal(SIGTERM));
    EXPECT_EQ(game.waitForExit(10000), 0);
    // What was refused is not remembered for the next start.
    EXPECT_EQ(qvtest::fileText("settings.txt").find("fullscreen on"), std::string::npos)
        << qvtest::fileText("settings.txt");
}

} // namespace
