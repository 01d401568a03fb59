// The real program, told to stop the ways a desktop and a terminal do it: signals in bursts, a
// terminal that goes away under it, a hang-up it was started to ignore. Whatever comes, the game
// ends through its normal shut-down and what the player had not saved yet reaches the disk.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <qv/files/FileLock.h>

#include "FaultRun.h"
#include "GameProcess.h"
#include "LogLines.h"

namespace {

using qvtest::GameDirectory;
using qvtest::gameLogHas;
using qvtest::GameProcess;

constexpr int exitTimeoutMs = 10000;
constexpr const char* settingsFile = "settings.txt";
constexpr const char* shutDownLine = "GameManager::shutDown(): Game Manager shut down.";

int receivedLines() {
    const std::vector<std::string> log = qvtest::LogLines::messages();
    return static_cast<int>(std::count_if(log.begin(), log.end(), [](const std::string& line) {
        return line.find(" received, quitting.") != std::string::npos;
    }));
}

// A pty whose output is read and thrown away until it is closed, as a terminal window does.
class Terminal {
public:
    Terminal() {
        m_master = posix_openpt(O_RDWR | O_NOCTTY);
        // The game must not inherit this end, or closing it here would not hang the terminal up.
        if (m_master >= 0 && fcntl(m_master, F_SETFD, FD_CLOEXEC) == 0 && grantpt(m_master) == 0 &&
            unlockpt(m_master) == 0) {
            m_path = ptsname(m_master);
            m_reader = std::thread([this] { drain(); });
        }
    }
    ~Terminal() { close(); }

    // The other end, for the game; empty when no pty could be had.
    const std::string& path() const { return m_path; }

    // The terminal window closes: the kernel hangs up the game's session.
    void close() {
        m_closing = true;
        if (m_reader.joinable()) {
            m_reader.join();
        }
        if (m_master >= 0) {
            ::close(m_master);
            m_master = -1;
        }
    }

private:
    void drain() {
        char buffer[4096];
        while (!m_closing) {
            pollfd ready{m_master, POLLIN, 0};
            if (poll(&ready, 1, 50) > 0 && read(m_master, buffer, sizeof buffer) <= 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        }
    }

    int m_master = -1;
    std::string m_path;
    std::atomic<bool> m_closing{false};
    std::thread m_reader;
};

class StopSignalFaultTest : public ::testing::Test {
protected:
    void TearDown() override { tally.print(::testing::UnitTest::GetInstance()->current_test_info()->name()); }

    // Another copy holds the settings' lock; M mutes, so the game has a save it cannot make yet.
    void muteWithTheSavePending(GameProcess& game) {
        std::string failure;
        ASSERT_EQ(otherCopysLock.tryAcquire(std::string(settingsFile) + ".lock", failure),
                  qv::FileLock::Attempt::held)
            << failure;
        ASSERT_TRUE(game.typeKey("m"));
        // Its writer found the lock taken and waits to try again.
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
        ASSERT_EQ(qvtest::fileText(settingsFile).find("muted on"), std::string::npos);
    }

    // The game ended by itself with 0, through its shut-down, and the pending save is on disk.
    void expectCleanEndWithTheRecordKept(GameProcess& game) {
        const int exitCode = game.waitForExit(exitTimeoutMs);
        tally.countEnd(game, exitCode);
        EXPECT_EQ(exitCode, 0);
        EXPECT_FALSE(game.wasKilled());
        const std::vector<std::string> log = qvtest::LogLines::messages();
        ASSERT_FALSE(log.empty());
        EXPECT_EQ(log.back(), shutDownLine);
        const bool kept = qvtest::fileText(settingsFile).find("muted on") != std::string::npos;
        tally.recordsLost += kept ? 0 : 1;
        EXPECT_TRUE(kept) << qvtest::fileText(settingsFile);
    }

    qv::FileLock otherCopysLock;
    qvtest::FaultTally tally;
};

TEST_F(StopSignalFaultTest, TermThenHupBackToBackEndTheGameOnceAndThePendingSaveIsWritten) {
    const GameDirectory directory("term-then-hup");
    GameProcess game;
    ASSERT_TRUE(game.start());
    muteWithTheSavePending(game);
    ++tally.cases;
    // A logout: both arrive before the game has even noticed the first.
    ASSERT_TRUE(game.sendSignal(SIGTERM));
    ASSERT_TRUE(game.sendSignal(SIGHUP));
    expectCleanEndWithTheRecordKept(game);
    EXPECT_EQ(receivedLines(), 1);
}

TEST_F(StopSignalFaultTest, ATerminalClosedUnderTheGameEndsItCleanlyAndKeepsItsRecords) {
    const GameDirectory directory("terminal-closed");
    Terminal terminal;
    ASSERT_FALSE(terminal.path().empty()) << "no pseudo-terminal to be had";
    qvtest::GameLaunch launch;
    launch.terminal = terminal.path();
    GameProcess game;
    ASSERT_TRUE(game.start(launch));
    muteWithTheSavePending(game);
    ++tally.cases;
    terminal.close();
    expectCleanEndWithTheRecordKept(game);
    EXPECT_TRUE(gameLogHas("GameManager::run(): SIGHUP received, quitting."));
    EXPECT_EQ(receivedLines(), 1);
}

TEST_F(StopSignalFaultTest, UnderNohupAHangUpLeavesTheGameRunning) {
    const GameDirectory directory("nohup");
    qvtest::GameLaunch launch;
    launch.ignoredSignals = {SIGHUP};
    GameProcess game;
    ASSERT_TRUE(game.start(launch));
    ++tally.cases;
    EXPECT_TRUE(gameLogHas("SIGHUP was ignored when the game started (nohup); it stays ignored."));
    ASSERT_TRUE(game.sendSignal(SIGHUP));
    EXPECT_EQ(game.waitForExit(1500), -1);
    ASSERT_TRUE(game.isRunning()) << "the hang-up ended the game";
    ASSERT_TRUE(game.sendSignal(SIGTERM));
    const int exitCode = game.waitForExit(exitTimeoutMs);
    tally.countEnd(game, exitCode);
    EXPECT_EQ(exitCode, 0);
    const std::vector<std::string> log = qvtest::LogLines::messages();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), shutDownLine);
}

} // namespace
