/*
 * Runs the game as a real child process and drives its window with xdotool, while the log file
 * tells how far it has come. launch only forks and executes; start also finds the window and waits
 * for the ready line, storing the window id that the window calls need. m_pid is positive while
 * there is a child to signal or reap, and waitForExit resets it once the child is collected.
 */
#include "GameProcess.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "LogLines.h"
#include "TestPaths.h"

namespace qvtest {

namespace {

void pause(int milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

// Runs a shell command and returns its first line of output.
std::string firstLineOf(const std::string& command) {
    // Stays empty when the command cannot be started or prints nothing; at most 255 characters are
    // read.
    std::string line;
    if (std::FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        if (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
            line = buffer;
        }
        pclose(pipe);
    }
    // Results such as the window id are spliced into further shell commands, where a line break
    // would end the command early.
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) {
        line.pop_back();
    }
    return line;
}

// In the child before exec: a session of its own whose controlling terminal is the one named,
// which also takes the standard streams.
bool runInTerminal(const std::string& path) {
    if (setsid() < 0) {
        return false;
    }
    // The first terminal a session leader opens becomes its controlling terminal.
    const int fd = open(path.c_str(), O_RDWR);
    if (fd < 0) {
        return false;
    }
    for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        dup2(fd, stream);
    }
    // The copies keep the terminal open, so the extra descriptor can go, unless it is itself one
    // of the standard streams.
    if (fd > STDERR_FILENO) {
        close(fd);
    }
    return true;
}

bool xdotool(const std::string& arguments) {
    return std::system(("xdotool " + arguments + " >/dev/null 2>&1").c_str()) == 0;
}

} // namespace

// A file that cannot be opened reads as an empty string.
std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

GameProcess::~GameProcess() {
    if (m_pid > 0) {
        // SIGKILL cannot be ignored, so the wait that follows ends, and it reaps the child so that
        // no zombie is left.
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
    }
}

bool GameProcess::launch(const GameLaunch& launch) {
    const std::string executable = launch.executable.empty() ? runtimeDir() + "/quorvel" : launch.executable;
    m_logFile = launch.logFile;
    m_killed = false;
    m_pid = fork();
    if (m_pid == 0) {
        // Without a terminal the output goes to files whose relative names are resolved before the
        // chdir below, thus in the parent's directory.
        if (launch.terminal.empty()) {
            // The game's audio library talks a lot on a machine without sound; keep test output clean.
            std::freopen("stdout.txt", "w", stdout);
            std::freopen("stderr.txt", "w", stderr);
        } else if (!runInTerminal(launch.terminal)) {
            // _exit skips the exit handlers and buffered output copied from the test process.
            // Codes 125, 126 and 127 tell a failed terminal, directory and exec apart.
            _exit(125);
        }
        for (const int signal : launch.ignoredSignals) {
            // Ignored signals stay ignored across exec, which is why this can be set up here for
            // the game.
            std::signal(signal, SIG_IGN);
        }
        for (const auto& [name, value] : launch.environment) {
            if (value.empty()) {
                unsetenv(name.c_str());
            } else {
                setenv(name.c_str(), value.c_str(), 1);
            }
        }
        if (!launch.directory.empty() && chdir(launch.directory.c_str()) != 0) {
            _exit(126);
        }
        // The pointers borrow from launch.arguments, which outlives the exec; the list must end
        // with a null.
        std::vector<char*> argv{const_cast<char*>("quorvel")};
        for (const std::string& argument : launch.arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        argv.push_back(nullptr);
        execv(executable.c_str(), argv.data());
        _exit(127);
    }
    // True means only that the fork worked; a failed exec shows up later as exit code 127 from
    // waitForExit.
    return m_pid > 0;
}

bool GameProcess::sendSignal(int signal) const {
    // The check on m_pid matters: kill with -1, its value after the child is reaped, would signal
    // every process this user may reach.
    return m_pid > 0 && kill(m_pid, signal) == 0;
}

bool GameProcess::start(const GameLaunch& how) {
    if (!launch(how)) {
        return false;
    }
    // --sync makes xdotool wait for the window to appear, and the timeout of 20 seconds bounds
    // that wait.
    const std::string search =
        "xdotool search --sync --onlyvisible --pid " + std::to_string(m_pid) + " --name Quorvel 2>/dev/null";
    m_window = firstLineOf("timeout 20 " + search);
    // The window exists before the game has loaded its data; the best scores are read last, just
    // before the title screen's first frame, which the pause leaves time to draw.
    if (m_window.empty() || !waitForLog(how.readyLog, 20000)) {
        // The child is still running after this failure; the destructor or waitForExit deals with
        // it.
        return false;
    }
    pause(500);
    return true;
}

bool GameProcess::typeKey(const std::string& keyName) {
    if (m_window.empty()) {
        return false;
    }
    const std::string command = "xdotool key --window " + m_window + " " + keyName + " >/dev/null 2>&1";
    const bool sent = std::system(command.c_str()) == 0;
    // Give the game a few steps to poll the key before the next one.
    pause(300);
    return sent;
}

bool GameProcess::focus() {
    return !m_window.empty() && xdotool("windowfocus --sync " + m_window);
}

// Builds one xdotool call, such as "keydown a keydown b". No window is named, so the keys reach
// whichever window has the focus; call focus first. An empty list counts as success.
bool GameProcess::holdKeys(const std::vector<std::string>& keyNames, bool down) {
    std::string arguments;
    for (const std::string& keyName : keyNames) {
        arguments += (down ? " keydown " : " keyup ") + keyName;
    }
    return arguments.empty() || xdotool(arguments);
}

bool GameProcess::holdButton(bool down) {
    return xdotool(down ? "mousedown 1" : "mouseup 1");
}

bool GameProcess::movePointer(int x, int y) {
    return !m_window.empty() && xdotool("mousemove --window " + m_window + " --sync " + std::to_string(x) +
                                        " " + std::to_string(y));
}

// Looks before each pause, so a timeout of 0 still checks once; 250 checks three times and gives
// up after about 300 ms.
bool GameProcess::waitForLog(const std::string& text, int timeoutMs) const {
    for (int waited = 0; waited <= timeoutMs; waited += 100) {
        if (LogLines::contains(text, m_logFile)) {
            return true;
        }
        pause(100);
    }
    return false;
}

int GameProcess::waitForExit(int timeoutMs) {
    for (int waited = 0; waited <= timeoutMs && m_pid > 0; waited += 50) {
        int status = 0;
        if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
            // Once reaped, the id may be reused by the system, so it is forgotten at once.
            m_pid = -1;
            m_killed = WIFSIGNALED(status);
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        pause(50);
    }
    // Also the answer for a child killed by a signal, which m_killed marks. After a timeout m_pid
    // is kept and the wait can be repeated.
    return -1;
}

// The image stays empty, 0 by 0, when there is no window or the capture fails.
sf::Image GameProcess::screenshot(const std::string& file) const {
    sf::Image image;
    const std::string command = "import -window " + m_window + " " + file + " >/dev/null 2>&1";
    if (!m_window.empty() && std::system(command.c_str()) == 0) {
        image.loadFromFile(file);
    }
    return image;
}

sf::IntRect GameProcess::geometry() const {
    sf::IntRect rect;
    if (!m_window.empty()) {
        // awk joins the four values on one line because firstLineOf returns no more than that.
        std::istringstream in(firstLineOf("xdotool getwindowgeometry --shell " + m_window +
                                          " | awk -F= '$1 ~ /^(X|Y|WIDTH|HEIGHT)$/ {printf \"%s \", $2}'"));
        in >> rect.left >> rect.top >> rect.width >> rect.height;
    }
    return rect;
}

sf::Vector2u screenSize() {
    sf::Vector2u size;
    std::istringstream in(firstLineOf("xdotool getdisplaygeometry"));
    in >> size.x >> size.y;
    return size;
}

// The rectangle is clipped to the image: left -5 with width 10 counts columns 0 to 4. Colours must
// match exactly, alpha included, and an empty image gives 0.
int countPixels(const sf::Image& image, sf::Color color, int left, int top, int width, int height) {
    const sf::Vector2u size = image.getSize();
    int count = 0;
    for (int y = top; y < top + height && y < static_cast<int>(size.y); ++y) {
        for (int x = left; x < left + width && x < static_cast<int>(size.x); ++x) {
            if (x >= 0 && y >= 0 && image.getPixel(x, y) == color) {
                ++count;
            }
        }
    }
    return count;
}

} // namespace qvtest
