// The real program, under the faults a player's machine produces: odd files where its data should
// be, no display, signals from the terminal and the desktop. It never crashes or hangs: it starts
// with what it can use, or says why it cannot and fails with a non-zero code.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "FaultRun.h"
#include "GameProcess.h"
#include "LogLines.h"
#include "OddFile.h"
#include "shell/GameInfo.h"

namespace {

namespace fs = std::filesystem;
using qvtest::GameDirectory;
using qvtest::GameProcess;
using qvtest::gameLogHas;
using qvtest::OddFileCase;

// The game started as usual with one environment variable changed; an empty value removes it.
qvtest::GameLaunch withEnvironment(const std::string& name, const std::string& value) {
    qvtest::GameLaunch launch;
    launch.environment.emplace_back(name, value);
    return launch;
}

constexpr int startTimeoutMs = 20000;
constexpr int exitTimeoutMs = 10000;
// Written once every resource has been tried and the title screen is up.
constexpr const char* readyLine = "GameInfo::load()";

// A data file of the game made odd, and the log lines that must then say so.
struct Target {
    const char* name;
    const char* file;
    // The loader's usual failure line, and the prefix of its reason line.
    std::string usualLine;
    std::string reasonPrefix;
};

// The game names the best-score file by its full path, as it may live outside the launch folder.
std::string withScoreFilePath(std::string line) {
    const std::string relative = "\"gameinfo.txt\"";
    const size_t at = line.find(relative);
    if (at != std::string::npos) {
        line.replace(at, relative.size(), "\"" + (fs::current_path() / "gameinfo.txt").string() + "\"");
    }
    return line;
}

std::vector<Target> dataTargets() {
    return {
        {"sprite", "sprites/jeep-spr.txt", "ResourceManager::loadSprite(): Error! Unable to open file.",
         "ResourceManager::loadSprite(): Error! \"sprites/jeep-spr.txt\" "},
        {"sound", "sounds/gun-shot.wav",
         "ResourceManager::loadSound(): Error! Unable to load from file \"sounds/gun-shot.wav\".",
         "Sound::loadSound(): Error! \"sounds/gun-shot.wav\" "},
        {"music", "sounds/tank-dat-beat.wav",
         "ResourceManager::loadMusic(): Error! Unable to load from file \"sounds/tank-dat-beat.wav\".",
         "Music::loadMusic(): Error! \"sounds/tank-dat-beat.wav\" "},
        {"gameinfo", "gameinfo.txt", "GameController::GameController(): Failed to read game info from \"gameinfo.txt\"",
         "GameInfo::load(): Error! \"gameinfo.txt\" "},
    };
}

// A display number nothing answers on.
std::string unusedDisplay() {
    for (int number = 150; number < 400; ++number) {
        const std::string n = std::to_string(number);
        if (!fs::exists("/tmp/.X11-unix/X" + n) && !fs::exists("/tmp/.X" + n + "-lock")) {
            return ":" + n;
        }
    }
    return ":399";
}

// Well-formed lines of a later version of the game, which this one must keep: about 16 bytes each.
std::string laterVersionLines(int count) {
    std::string lines;
    for (int i = 0; i < count; ++i) {
        lines += "bestscore 4 " + std::to_string(40 + i) + "\n";
    }
    return lines;
}

// A PCM sound file of a few bytes whose header claims nearly 4 GB of samples.
void writeLyingSound(const std::string& name) {
    std::error_code ignored;
    fs::remove(name, ignored); // a link into the build's data: never write through it
    std::ofstream out(name, std::ios::binary);
    const auto put = [&out](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            out.put(static_cast<char>((value >> (8 * i)) & 0xff));
        }
    };
    const std::uint32_t claimed = 0xFFFFFFF0u;
    out << "RIFF";
    put(36 + claimed, 4);
    out << "WAVEfmt ";
    put(16, 4);
    put(1, 2);     // PCM
    put(1, 2);     // mono
    put(8000, 4);  // samples per second
    put(16000, 4); // bytes per second
    put(2, 2);
    put(16, 2);
    out << "data";
    put(claimed, 4);
    out << std::string(100, '\x10');
}

class GameFaultTest : public ::testing::Test {
protected:
    void TearDown() override { tally.print(::testing::UnitTest::GetInstance()->current_test_info()->name()); }

    // Ends a running game with a signal: it must shut down normally and exit with 0.
    void expectCleanStopOn(GameProcess& game, int signal) {
        ASSERT_TRUE(game.sendSignal(signal));
        const int exitCode = game.waitForExit(exitTimeoutMs);
        tally.countEnd(game, exitCode);
        EXPECT_EQ(exitCode, 0);
        const std::vector<std::string> log = qvtest::LogLines::messages();
        ASSERT_FALSE(log.empty());
        EXPECT_EQ(log.back(), "GameManager::shutDown(): Game Manager shut down.");
    }

    // Runs a game that must not start: non-zero exit, the log's line and one reason on stderr.
    void expectFailedStart(const qvtest::GameLaunch& launch, const std::string& reason) {
        GameProcess game;
        ASSERT_TRUE(game.launch(launch));
        const int exitCode = game.waitForExit(startTimeoutMs);
        tally.countEnd(game, exitCode);
        EXPECT_EQ(exitCode, 1);
        EXPECT_TRUE(gameLogHas("Error starting game manager!"));
        const std::string terminal = qvtest::fileText("stderr.txt");
        EXPECT_NE(terminal.find("quorvel: cannot start: " + reason), std::string::npos) << terminal;
    }

    qvtest::FaultTally tally;
};

TEST_F(GameFaultTest, AnOddDataFileIsRefusedWithItsReasonAndTheGameRunsOn) {
    for (const Target& target : dataTargets()) {
        for (const OddFileCase& odd : qvtest::oddFileCases()) {
            SCOPED_TRACE(std::string(target.name) + " " + odd.name);
            const GameDirectory directory(std::string(target.name) + "-" + odd.name);
            ASSERT_TRUE(qvtest::makeOddFile(odd.kind, target.file));
            GameProcess game;
            ASSERT_TRUE(game.launch());
            if (!game.waitForLog(readyLine, startTimeoutMs)) {
                tally.countEnd(game, game.waitForExit(0));
                ADD_FAILURE() << "the game did not reach its title screen";
                continue;
            }
            EXPECT_TRUE(gameLogHas(withScoreFilePath(target.usualLine)));
            // A link in the place of one of the player's files is refused as a link, wherever it leads.
            const bool playersLink = std::string(target.name) == "gameinfo" && fs::is_symlink(target.file);
            EXPECT_TRUE(gameLogHas(withScoreFilePath(target.reasonPrefix) +
                                   (playersLink ? "is a symbolic link" : odd.reason)));
            expectCleanStopOn(game, SIGTERM);
        }
    }
}

TEST_F(GameFaultTest, AnOddFontFailsTheStartWithAReasonAndAFailureCode) {
    for (const OddFileCase& odd : qvtest::oddFileCases()) {
        SCOPED_TRACE(odd.name);
        const GameDirectory directory(std::string("font-") + odd.name);
        ASSERT_TRUE(qvtest::makeOddFile(odd.kind, "qv-font.ttf"));
        // That file claims to hold 0 bytes, so the font library never tries to read it.
        const std::string reason =
            odd.kind == qvtest::OddFile::readFails ? "is not a font that can be read" : odd.reason;
        expectFailedStart({}, "the font \"qv-font.ttf\" " + reason);
        EXPECT_NE(qvtest::fileText("stdout.txt").find("Error! Unable to load font qv-font.ttf."), std::string::npos);
        EXPECT_TRUE(gameLogHas("GraphicsManager::startUp(): Error! Unable to load font."));
    }
}

TEST_F(GameFaultTest, WithoutADisplayTheStartFailsWithAReasonAndAFailureCode) {
    {
        const GameDirectory directory("display-unset");
        expectFailedStart(withEnvironment("DISPLAY", ""), "no X display (DISPLAY is not set).");
    }
    {
        const GameDirectory directory("display-unreachable");
        const std::string display = unusedDisplay();
        expectFailedStart(withEnvironment("DISPLAY", display), "cannot connect to the X display \"" + display + "\".");
        EXPECT_TRUE(gameLogHas("GraphicsManager::startUp(): Error! Failed to allocate new window."));
    }
}

TEST_F(GameFaultTest, SigintSigtermAndSighupEndTheGameAsQuitToDesktopDoes) {
    struct Case {
        const char* name;
        int signal;
        std::vector<std::string> keysFirst;
    };
    const Case cases[] = {
        {"sigint-title", SIGINT, {}},
        {"sigterm-title", SIGTERM, {}},
        {"sigterm-level", SIGTERM, {"Return", "Return"}}, // in "Vietnam", mid-play
        {"sighup-title", SIGHUP, {}},                     // the terminal it was started from closed
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const GameDirectory directory(test.name);
        GameProcess game;
        ASSERT_TRUE(game.start());
        ASSERT_TRUE(game.waitForLog(readyLine, startTimeoutMs));
        for (const std::string& key : test.keysFirst) {
            game.typeKey(key);
        }
        expectCleanStopOn(game, test.signal);
        const char* const name = test.signal == SIGINT ? "SIGINT" : test.signal == SIGTERM ? "SIGTERM" : "SIGHUP";
        EXPECT_TRUE(gameLogHas(std::string("GameManager::run(): ") + name + " received, quitting."));
    }
}

// A launcher's leftovers ("%f") or a habit from another game: named, then the game plays.
TEST_F(GameFaultTest, AnUnknownArgumentIsNamedAndTheGameStartsAsUsual) {
    const GameDirectory directory("unknown-argument");
    qvtest::GameLaunch launch;
    launch.arguments = {"--windowed", "%f"};
    GameProcess game;
    ASSERT_TRUE(game.start(launch)) << qvtest::fileText("stderr.txt");
    const std::string terminal = qvtest::fileText("stderr.txt");
    EXPECT_EQ(terminal.rfind("quorvel: ignoring the argument '--windowed' (see 'quorvel --help')\n"
                             "quorvel: ignoring the argument '%f' (see 'quorvel --help')\n",
                             0),
              0u)
        << terminal;
    expectCleanStopOn(game, SIGTERM);
}

TEST_F(GameFaultTest, ScoreFilesAsPeopleWriteThemAreReadAndDamagedOnesKeepTheirValidLines) {
    struct Case {
        const char* name;
        std::string content;
        std::string logLine;
    };
    const Case cases[] = {
        {"editor", "\xEF\xBB\xBFquorvel-gameinfo 1 \r\n\r\nbestscore 1 5\r\nbestscore 2 6  \r\nbestscore 3 7",
         "GameInfo::load(): Best scores 5, 6, 7 read from \"gameinfo.txt\"."},
        {"damaged", "quorvel-gameinfo 1\nbestscore 1 5\n#!?\nbestscore 3 x\n",
         "best scores 5, 0, 0 kept from 1 valid line(s)"},
        {"empty", "", "best scores 0, 0, 0 kept from 0 valid line(s)"},
        {"huge", std::string(GameInfo::maxFileBytes + 1, 'x'), "\"gameinfo.txt\" is larger than"},
        // Longer than a page, and lines of a later version with a fourth level: every record is read.
        {"long-and-later", "quorvel-gameinfo 1\nbestscore 1 5\nbestscore 2 6\nbestscore 3 7\n" + laterVersionLines(800),
         "GameInfo::load(): Best scores 5, 6, 7 read from \"gameinfo.txt\"."},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const GameDirectory directory(std::string("scores-") + test.name);
        std::ofstream("gameinfo.txt", std::ios::binary) << test.content;
        GameProcess game;
        ASSERT_TRUE(game.launch());
        ASSERT_TRUE(game.waitForLog(readyLine, startTimeoutMs));
        EXPECT_TRUE(gameLogHas(withScoreFilePath(test.logLine)));
        expectCleanStopOn(game, SIGTERM);
        // Loading never changes the file.
        EXPECT_EQ(qvtest::fileText("gameinfo.txt"), test.content);
    }
}

TEST_F(GameFaultTest, ASoundWhoseHeaderLiesAboutItsSizeIsRefusedAndTheGameRunsOn) {
    const GameDirectory directory("sound-lies");
    writeLyingSound("sounds/gun-shot.wav");
    GameProcess game;
    ASSERT_TRUE(game.launch());
    ASSERT_TRUE(game.waitForLog(readyLine, startTimeoutMs)) << "the game did not reach its title screen";
    EXPECT_TRUE(gameLogHas("ResourceManager::loadSound(): Error! Unable to load from file \"sounds/gun-shot.wav\"."));
    EXPECT_TRUE(gameLogHas("claims 4294967280 bytes of samples but the file holds only"));
    expectCleanStopOn(game, SIGTERM);
}

// The log cannot be written (here a folder in its place; root's file in the player's folder does the
// same): no reason to refuse the game, whose log then goes to standard error.
TEST_F(GameFaultTest, ALogThatCannotBeWrittenGoesToStandardErrorAndTheGameRuns) {
    const GameDirectory directory("log-unwritable");
    fs::create_directory("quorvel.log");
    qvtest::GameLaunch launch;
    launch.logFile = "stderr.txt";
    GameProcess game;
    ASSERT_TRUE(game.launch(launch));
    ASSERT_TRUE(game.waitForLog(readyLine, startTimeoutMs)) << qvtest::fileText("stderr.txt");
    ASSERT_TRUE(game.sendSignal(SIGTERM));
    const int exitCode = game.waitForExit(exitTimeoutMs);
    tally.countEnd(game, exitCode);
    EXPECT_EQ(exitCode, 0);
    const std::string terminal = qvtest::fileText("stderr.txt");
    EXPECT_NE(terminal.find("quorvel: cannot write the log file"), std::string::npos) << terminal;
    EXPECT_NE(terminal.find("GameManager::shutDown(): Game Manager shut down."), std::string::npos);
}

} // namespace
