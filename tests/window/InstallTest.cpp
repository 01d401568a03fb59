// The installed program, started as a desktop launcher starts it: from an unrelated folder, with
// the data found beside the executable and the writes going to the user's own folders.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>

#include <SFML/Graphics/Image.hpp>

#include "GameProcess.h"
#include "TestPaths.h"

namespace fs = std::filesystem;

namespace {

// The whole output of a shell command, and its exit code.
struct CommandResult {
    std::string output;
    // Stays -1 when the command could not be started or was ended by a signal, so neither can pass
    // for a real exit code, which runs from 0 to 255.
    int exitCode = -1;
};

// Runs the command through the shell and collects its standard output only; a caller that wants
// standard error must redirect it in the command. The pipe is read to its end before pclose waits,
// since a command with more output than the pipe holds would otherwise never finish.
CommandResult run(const std::string& command) {
    CommandResult result;
    if (std::FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t count = 0;
        while ((count = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
            result.output.append(buffer, count);
        }
        const int status = pclose(pipe);
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return result;
}

// A final newline adds no empty line, but blank lines inside the text are kept: "a\n\nb\n" gives
// "a", "" and "b". An empty text gives no lines.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Strips spaces only, not tabs or newlines. For "  F11 " first is 2 and last is 4, so three
// characters are kept; a text of nothing but spaces gives "".
std::string trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    const size_t last = text.find_last_not_of(' ');
    return first == std::string::npos ? "" : text.substr(first, last - first + 1);
}

// The value of "Key=" in a desktop entry, or "".
std::string desktopEntryValue(const fs::path& entry, const std::string& key) {
    // rfind with position 0 can match only at the start of the line, and the "=" is part of the
    // match, so a longer key with the same beginning is not taken. The first matching line wins.
    for (const std::string& line : linesOf(qvtest::fileText(entry.string()))) {
        if (line.rfind(key + "=", 0) == 0) {
            return line.substr(key.size() + 1);
        }
    }
    return "";
}

// The window's _NET_WM_ICON: width, height, then one ARGB value per pixel; empty when it has none.
std::vector<unsigned long> windowIcon(const std::string& window) {
    // The single quotes keep the shell from replacing $0, which is xprop's own notation: the
    // values are printed after "=" and separated by commas. A window without the property gets a
    // message with no "=", which is how its absence is noticed below.
    const std::string text = run("xprop -id " + window + " -notype -f _NET_WM_ICON 32c '=$0+' _NET_WM_ICON").output;
    std::vector<unsigned long> values;
    const size_t equals = text.find('=');
    if (equals == std::string::npos) {
        return values;
    }
    std::istringstream in(text.substr(equals + 1));
    for (std::string value; std::getline(in, value, ',');) {
        // stoul skips leading blanks and stops at the newline after the last value, but throws on
        // a piece without digits.
        values.push_back(std::stoul(value));
    }
    return values;
}

// Lays the image out as windowIcon returns it, so the two can be compared whole.
std::vector<unsigned long> asWindowIcon(const sf::Image& image) {
    std::vector<unsigned long> values = {image.getSize().x, image.getSize().y};
    for (unsigned y = 0; y < image.getSize().y; ++y) {
        for (unsigned x = 0; x < image.getSize().x; ++x) {
            const sf::Color pixel = image.getPixel(x, y);
            // toInteger gives RGBA, so the alpha moves from the lowest byte to the highest:
            // 0x11223380 becomes 0x00112233, then 0x80112233. The alpha is widened before the
            // shift because as an int a value of 0x80 or more would run into the sign bit.
            values.push_back(static_cast<unsigned long>(pixel.toInteger() >> 8) | static_cast<unsigned long>(pixel.a) << 24);
        }
    }
    return values;
}

// Each test works on an install of its own, with the home and the launch folder outside the
// prefix, so that stray writes can be told apart by folder.
class InstallTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Clears what a run stopped before TearDown may have left, since an old file could make a
        // check pass or fail wrongly.
        fs::remove_all(root);
        fs::create_directories(launchFolder);
        fs::create_directories(home);
        // The log goes to the working folder, not under root, so it is still there after TearDown.
        const std::string install = "'" + qvtest::cmakeCommand() + "' --install '" + qvtest::buildDir() +
                                    "' --prefix '" + prefix.string() + "' > install.log 2>&1";
        ASSERT_EQ(std::system(install.c_str()), 0) << "see install.log";
    }
    void TearDown() override { fs::remove_all(root); }

    // The installed program with these arguments and no display; standard error goes to err.txt.
    CommandResult runWithoutDisplay(const std::string& arguments) const {
        // err.txt is named by its full path and lies outside launchFolder, which must stay empty
        // for the tests that check it. Each call overwrites it, so standardError() tells of the
        // latest run only.
        return run("cd '" + launchFolder.string() + "' && env -u DISPLAY '" + (prefix / "bin/quorvel").string() +
                   "' " + arguments + " 2> '" + (root / "err.txt").string() + "'");
    }
    std::string standardError() const { return qvtest::fileText((root / "err.txt").string()); }

    // Absolute, because the commands change folder before using these paths. The paths below are
    // built from root and prefix, and members are initialised in the order declared, so these two
    // must stay ahead of them.
    const fs::path root = fs::current_path() / "install";
    const fs::path prefix = root / "prefix";
    const fs::path home = root / "home";
    const fs::path launchFolder = root / "somewhere";
    const fs::path desktopEntry = prefix / "share/applications/org.quorvel.quorvel.desktop";
    const fs::path manualPage = prefix / "share/man/man6/quorvel.6.gz";
};

TEST_F(InstallTest, InstallsTheProgramItsDataItsDesktopFilesAndItsManual) {
    for (const char* file :
         {"bin/quorvel", "share/quorvel/sprites/title-screen-spr.txt", "share/quorvel/sounds/tank-dat-beat.wav",
          "share/applications/org.quorvel.quorvel.desktop", "share/metainfo/org.quorvel.quorvel.metainfo.xml",
          "share/icons/hicolor/48x48/apps/org.quorvel.quorvel.png",
          "share/icons/hicolor/256x256/apps/org.quorvel.quorvel.png", "share/doc/quorvel/copyright",
          "share/doc/quorvel/changelog.gz", "share/man/man6/quorvel.6.gz"}) {
        EXPECT_TRUE(fs::is_regular_file(prefix / file)) << file;
    }
    // The font stays the system's: the install links to it instead of holding a copy.
    const fs::path font = prefix / "share/quorvel/qv-font.ttf";
    // is_symlink looks at the link itself while is_regular_file follows it, so the pair also
    // catches a link whose target is missing.
    EXPECT_TRUE(fs::is_symlink(font));
    EXPECT_TRUE(fs::is_regular_file(font)) << "the link leads nowhere";
}

TEST_F(InstallTest, AnswersItsOptionsWithoutADisplay) {
    const CommandResult help = runWithoutDisplay("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.output.rfind("Usage: quorvel", 0), 0u) << help.output;
    // Installed and started elsewhere, the files named are the installed data and the user's own.
    EXPECT_NE(help.output.find((prefix / "share/quorvel").string()), std::string::npos) << help.output;
    EXPECT_EQ(standardError(), "");

    const CommandResult version = runWithoutDisplay("--version");
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.output.rfind("quorvel ", 0), 0u) << version.output;
    EXPECT_EQ(linesOf(version.output).size(), 1u) << version.output;

    // Checked before the next run, which goes on to start the game instead of answering and
    // leaving.
    EXPECT_TRUE(fs::is_empty(launchFolder)) << "an answered option wrote files";

    // Any other argument is named and ignored: the game starts as it would without it, and here
    // finds no display.
    const CommandResult ignored = runWithoutDisplay("--windowed");
    EXPECT_EQ(ignored.exitCode, 1);
    const std::vector<std::string> terminal = linesOf(standardError());
    ASSERT_FALSE(terminal.empty());
    EXPECT_EQ(terminal.front(), "quorvel: ignoring the argument '--windowed' (see 'quorvel --help')");
    EXPECT_NE(standardError().find("quorvel: cannot start: no X display"), std::string::npos)
        << standardError();
}

TEST_F(InstallTest, TheManualRendersCleanlyAndListsEveryKeyOfTheHelp) {
    const std::string page = "'" + manualPage.string() + "'";
    // The order of the redirections matters: standard error is joined to the pipe first, then
    // standard output is thrown away, so the output holds the warnings alone.
    const CommandResult warnings =
        run("LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z " + page + " 2>&1 >/dev/null");
    EXPECT_EQ(warnings.exitCode, 0);
    EXPECT_EQ(warnings.output, "") << "groff warns about the manual page";

    // The wide page keeps a key and its description on one line, as the search below looks for
    // both in the same line.
    const std::vector<std::string> manual = linesOf(run("MANWIDTH=200 man -l " + page + " 2>/dev/null").output);
    ASSERT_FALSE(manual.empty());
    // Help's key lines: where (10 columns), keys (20 columns), what they do.
    const std::vector<std::string> help = linesOf(runWithoutDisplay("--help").output);
    auto line = std::find(help.begin(), help.end(), "Keys:");
    ASSERT_NE(line, help.end());
    int keys = 0;
    // Reads from the line after "Keys:" to the first blank line or the end of the help.
    for (++line; line != help.end() && !line->empty(); ++line, ++keys) {
        // Two columns of indent and ten of where come first, so the keys fill columns 12 to 31 and
        // the description starts at 32. substr throws if a line is shorter than its start column,
        // so a change to the help's layout must be followed here.
        const std::string key = trimmed(line->substr(12, 20));
        const std::string does = trimmed(line->substr(32));
        const bool listed = std::any_of(manual.begin(), manual.end(), [&](const std::string& text) {
            return text.find(key) != std::string::npos && text.find(does) != std::string::npos;
        });
        EXPECT_TRUE(listed) << "the manual lacks the key '" << key << "': " << does;
    }
    // Without this an empty key list would pass, the loop having checked nothing.
    EXPECT_GT(keys, 0);
}

TEST_F(InstallTest, StartedElsewhereItPlaysAndWritesOnlyToTheUsersFolders) {
    const fs::path state = home / ".local/state/quorvel";
    const fs::path saves = home / ".local/share/quorvel";
    // An unreadable best-score file makes the game name the file it reads in the log.
    fs::create_directories(saves);
    // The unnamed stream is closed at the end of this statement, so the text is on file before the
    // game starts.
    std::ofstream(saves / "gameinfo.txt") << "not a best-score file\n";

    qvtest::GameProcess game;
    qvtest::GameLaunch launch;
    launch.executable = (prefix / "bin/quorvel").string();
    launch.directory = launchFolder.string();
    // An empty XDG variable counts as unset, so the folders fall back to those under HOME whatever
    // the tester's own environment says.
    launch.environment = {{"HOME", home.string()}, {"XDG_STATE_HOME", ""}, {"XDG_DATA_HOME", ""}};
    launch.logFile = (state / "quorvel.log").string();
    ASSERT_TRUE(game.start(launch)) << "the installed game did not start or show its window";

    // A dock groups the window with its launcher by the window's class, and shows its icon.
    const std::string windowClass = run("xprop -id " + game.window() + " WM_CLASS").output;
    const std::string launcherClass = desktopEntryValue(desktopEntry, "StartupWMClass");
    ASSERT_FALSE(launcherClass.empty()) << "the desktop entry names no window class";
    // xprop prints the instance name and then the class, both quoted; the leading comma makes the
    // match fall on the class.
    EXPECT_NE(windowClass.find(", \"" + launcherClass + "\""), std::string::npos)
        << windowClass << " is not the desktop entry's " << launcherClass;
    const std::vector<unsigned long> icon = windowIcon(game.window());
    sf::Image desktopIcon;
    ASSERT_TRUE(desktopIcon.loadFromFile((prefix / "share/icons/hicolor/64x64/apps/org.quorvel.quorvel.png").string()));
    EXPECT_EQ(icon, asWindowIcon(desktopIcon)) << "the window's icon is not the desktop's 64 x 64 icon";

    // Level list and back, the help screen and back, then quit.
    for (const char* key : {"Return", "s", "s", "s", "Return", "s", "Return", "Return", "s", "s", "Return"}) {
        ASSERT_TRUE(game.typeKey(key)) << key;
    }
    EXPECT_EQ(game.waitForExit(10000), 0);

    // The game has exited, so its log is complete and there is nothing left to wait for.
    EXPECT_TRUE(game.waitForLog("Successfully loaded title-screen-spr.txt.", 0));
    EXPECT_TRUE(game.waitForLog("Failed to read game info from \"" + (saves / "gameinfo.txt").string(), 0));
    EXPECT_TRUE(game.waitForLog("GameManager::shutDown(): Game Manager shut down.", 0));
    EXPECT_TRUE(fs::is_empty(launchFolder)) << "the game wrote into the folder it was started from";
    EXPECT_FALSE(fs::exists(prefix / "share/quorvel/quorvel.log"));
    EXPECT_FALSE(fs::exists(prefix / "bin/quorvel.log"));
}

} // namespace
