#pragma once

#include <string>
#include <utility>
#include <vector>

#include <sys/types.h>

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Rect.hpp>

namespace qvtest {

// How to start the game: by default the build's program in the current directory (the test's
// scratch directory, which links to the game's data), writing "quorvel.log" there.
struct GameLaunch {
    std::string executable; // empty: the build's program
    std::string directory;  // empty: the current directory
    // Variables set for the game; an empty value removes the variable.
    std::vector<std::pair<std::string, std::string>> environment;
    std::string logFile = "quorvel.log";
    // Arguments after the program's name.
    std::vector<std::string> arguments;
    // Signals the game starts with ignored, as nohup leaves SIGHUP.
    std::vector<int> ignoredSignals;
    // The path of a terminal (a pty's other end) the game runs in, as its session's controlling
    // terminal and its standard streams; empty: "stdout.txt" and "stderr.txt", no terminal.
    std::string terminal;
    // The log line that says the window shows what the test drives (start waits for it).
    std::string readyLog = "GameInfo::load()";
};

// The real game executable under the current X display, driven with real key presses (xdotool)
// and watched through its log and screenshots.
class GameProcess {
public:
    GameProcess() = default;
    ~GameProcess();

    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    // Starts the game and waits for its title screen; false when the game or its window fails.
    bool start(const GameLaunch& launch = GameLaunch());
    // Starts the game without waiting for anything. Its standard output and error go to
    // "stdout.txt" and "stderr.txt" in the current directory.
    bool launch(const GameLaunch& launch = GameLaunch());
    // Sends a signal to the running game; false when it is not running.
    bool sendSignal(int signal) const;
    // Types one key by its X name ("s", "Return", "q"), as a press and a release.
    bool typeKey(const std::string& keyName);
    // Gives the window the keyboard's focus, which without a window manager no window has: the
    // hands below reach whichever window has it.
    bool focus();
    // Puts keys (X names) down or lets them go through the XTest extension, as a hand on the
    // keyboard does: the game finds them held whenever it reads the keyboard, until they go up.
    bool holdKeys(const std::vector<std::string>& keyNames, bool down);
    // Puts the pointer's left button down or lets it go, as holdKeys does keys.
    bool holdButton(bool down);
    // Moves the pointer over a pixel of the window.
    bool movePointer(int x, int y);
    // Waits until a log line contains text; false after timeoutMs.
    bool waitForLog(const std::string& text, int timeoutMs) const;
    // Waits for the game to end; its exit code, or -1 when it did not end in time or crashed.
    int waitForExit(int timeoutMs);
    // The window's current picture, or an empty image.
    sf::Image screenshot(const std::string& file) const;
    // Where the window is on the screen and its size, as the X server has them; empty before start.
    sf::IntRect geometry() const;

    bool isRunning() const { return m_pid > 0; }
    // The X id of the game's window, as xdotool and xprop take it; empty before start.
    const std::string& window() const { return m_window; }
    // Whether it ended on a signal (a crash) rather than with an exit code; set by waitForExit.
    bool wasKilled() const { return m_killed; }

private:
    pid_t m_pid = -1;
    bool m_killed = false;
    std::string m_window;
    std::string m_logFile;
};

// The size of the X display's screen; 0 x 0 when it cannot be asked.
sf::Vector2u screenSize();

// The whole of a small text file, or "" when it cannot be read.
std::string fileText(const std::string& path);

// How many pixels of the image in the rectangle have exactly this colour.
int countPixels(const sf::Image& image, sf::Color color, int left, int top, int width, int height);

} // namespace qvtest
