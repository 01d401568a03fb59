/*
 * Starts the engine, runs it in some tests, shuts it down, and then reads the log back to see what
 * was reported. The fixture chooses windowless graphics, the grid size and the fake clock
 * beforehand, because startUp() works with what it finds. The signal tests raise real signals in
 * the test process from handlers that run inside the loop, so a signal left to its default action
 * would end the test program itself. Objects made by a test are left to the world, which deletes
 * them in the shut-down.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/stat.h>

#include <qv/core/LogManager.h>
#include <qv/graphics/GraphicsManager.h>
#include <qv/loop/GameManager.h>
#include <qv/loop/InputManager.h>
#include <qv/resources/ResourceManager.h>
#include <qv/world/Object.h>
#include <qv/world/WorldManager.h>

#include "FakeClock.h"
#include "LogLines.h"
#include "WorldFixture.h"

namespace {

// Start-up and shut-down of the whole engine, with the graphics manager in its windowless mode.
class GameManagerStartUpTest : public ::testing::Test {
protected:
    void SetUp() override {
        // These settings must be in place before a test calls startUp(); the 71 x 61 grid turns up
        // again as the world's bounds.
        graphics.setHeadless(true);
        graphics.setColumns(71);
        graphics.setRows(61);
        game.setClock(&clock);
    }
    void TearDown() override {
        // The singleton must not keep a pointer to the clock, which goes with the fixture.
        game.setClock(nullptr);
        graphics.setHeadless(false);
    }

    qv::GameManager& game = qv::GameManager::getInstance();
    qv::GraphicsManager& graphics = qv::GraphicsManager::getInstance();
    qvtest::FakeClock clock;
};

TEST_F(GameManagerStartUpTest, StartsEveryManagerAndShutsThemDownWithTheLogLast) {
    ASSERT_EQ(game.startUp(), 0);
    EXPECT_EQ(game.startUp(), 0); // a second start changes nothing
    for (const qv::Manager* manager : std::vector<const qv::Manager*>{
             &qv::LogManager::getInstance(), &qv::ResourceManager::getInstance(), &graphics,
             &qv::InputManager::getInstance(), &qv::WorldManager::getInstance()}) {
        EXPECT_TRUE(manager->isStarted()) << manager->getTypeName();
    }
    // The world takes the grid's size when it starts.
    EXPECT_EQ(qv::WorldManager::getInstance().getWorldBounds(), qv::Box({0, 0}, 71, 61));
    // No pointer is kept: the object enters the world by itself, and the count of 0 after the
    // shut-down shows that it was deleted.
    new qv::Object;

    game.shutDown();
    EXPECT_FALSE(game.isStarted());
    EXPECT_FALSE(qv::LogManager::getInstance().isStarted());
    EXPECT_EQ(qv::WorldManager::getInstance().getObjectCount(), 0);
    const std::vector<std::string> log = qvtest::LogLines::messages();
    // front() and back() are undefined on an empty vector, and two lines at least make sure that
    // they are not the same one.
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log.front(), "GameManager::startUp(): Game Manager started.");
    EXPECT_EQ(log.back(), "GameManager::shutDown(): Game Manager shut down.");
}

TEST_F(GameManagerStartUpTest, ARefusedTimerResolutionFailsStartUpAndIsReportedOnShutDown) {
    clock.setGrantResolution(false);
    EXPECT_EQ(game.startUp(), -1);
    // A failed start still needs its shutDown(), which reports the refusal once more and then
    // closes in the usual way. The whole log is compared, so an extra line from another manager
    // would fail the test.
    game.shutDown();
    const std::vector<std::string> log = qvtest::LogLines::messages();
    EXPECT_EQ(log, (std::vector<std::string>{"GameManager::startUp(): TIMERR_NOCANDO.",
                                             "GamManager::shutDown(): TIMERR_NOCANDO.",
                                             "GameManager::shutDown(): Game Manager shut down."}));
}

TEST_F(GameManagerStartUpTest, SigintAndSigtermEndTheGameThroughTheNormalShutDown) {
    // The second round also shows that the engine starts again after a full shut-down and catches
    // signals anew.
    for (const int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal);
        ASSERT_EQ(game.startUp(), 0);
        // Each round needs a new object, since the shut-down of the round before deleted the last
        // one.
        auto* victim = new qvtest::ProbeObject(qv::CollisionKind::intangible);
        victim->subscribe(qv::stepEventType);
        int steps = 0;
        victim->onEvent = [&](qvtest::ProbeObject&, const qv::Event& event) {
            // The type is tested first, so that other events do not raise the count. raise()
            // returns only after the signal handler has run; the step then finishes and run()
            // returns with the count at 2.
            if (event.getTypeName() == qv::stepEventType && ++steps == 2) {
                std::raise(signal);
            }
        };
        game.run();
        EXPECT_EQ(steps, 2);
        game.shutDown();
        const std::vector<std::string> log = qvtest::LogLines::messages();
        const std::string received = signal == SIGINT ? "SIGINT" : "SIGTERM";
        ASSERT_GE(log.size(), 2u);
        // The line before the last one: nothing may be logged between the signal's message and the
        // end of the shut-down.
        EXPECT_EQ(log[log.size() - 2], "GameManager::run(): " + received + " received, quitting.");
        EXPECT_EQ(log.back(), "GameManager::shutDown(): Game Manager shut down.");
        // Once shut down, the signals have their usual effect again.
        struct sigaction action {};
        // With a null second argument sigaction() changes nothing and only reports the present
        // disposition.
        sigaction(signal, nullptr, &action);
        EXPECT_EQ(action.sa_handler, SIG_DFL);
    }
}

// A closing terminal hangs up twice, a logout sends SIGTERM then SIGHUP: the second signal lands
// before the loop took the first, or during the shut-down, and must not end the process there.
TEST_F(GameManagerStartUpTest, SignalsAfterTheFirstAreAbsorbedUntilTheShutDownEnds) {
    ASSERT_EQ(game.startUp(), 0);
    auto* victim = new qvtest::ProbeObject(qv::CollisionKind::intangible);
    victim->subscribe(qv::stepEventType);
    victim->onEvent = [](qvtest::ProbeObject&, const qv::Event& event) {
        if (event.getTypeName() == qv::stepEventType) {
            // All three arrive within one event handler, before the loop can look at the first.
            // SIGTERM comes first, so it is the one the log must name.
            std::raise(SIGTERM);
            std::raise(SIGHUP);
            std::raise(SIGINT);
        }
    };
    game.run();
    // Raised again after the loop took the first: the shut-down goes on all the same.
    std::raise(SIGHUP);
    game.shutDown();
    const std::vector<std::string> log = qvtest::LogLines::messages();
    // Exactly one line may report a signal, although four were raised: three in the step and one
    // after run() returned.
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const std::string& line) {
                                return line.find(" received, quitting.") != std::string::npos;
                            }),
              1);
    EXPECT_NE(std::find(log.begin(), log.end(), "GameManager::run(): SIGTERM received, quitting."),
              log.end());
    EXPECT_EQ(log.back(), "GameManager::shutDown(): Game Manager shut down.");
}

// Under nohup SIGHUP is ignored from the start: closing the terminal must not end the game.
TEST_F(GameManagerStartUpTest, ASignalIgnoredAtTheStartStaysIgnored) {
    // This has to come before startUp(), which looks at the disposition it finds and decides
    // whether to catch the signal.
    std::signal(SIGHUP, SIG_IGN);
    ASSERT_EQ(game.startUp(), 0);
    int steps = 0;
    auto* victim = new qvtest::ProbeObject(qv::CollisionKind::intangible);
    victim->subscribe(qv::stepEventType);
    victim->onEvent = [&](qvtest::ProbeObject&, const qv::Event& event) {
        if (event.getTypeName() != qv::stepEventType) {
            return;
        }
        ++steps;
        // SIGHUP in the first step must do nothing, so a second step follows and SIGTERM ends the
        // run. Had SIGHUP counted, the steps would stop at 1.
        std::raise(steps == 1 ? SIGHUP : SIGTERM);
    };
    game.run();
    EXPECT_EQ(steps, 2);
    struct sigaction during {};
    // Read once while the engine is up and once after the shut-down, since either the installing
    // or the restoring of handlers could replace SIG_IGN.
    sigaction(SIGHUP, nullptr, &during);
    game.shutDown();
    struct sigaction after {};
    sigaction(SIGHUP, nullptr, &after);
    // The disposition belongs to the whole process, so it goes back to the default for the tests
    // that follow.
    std::signal(SIGHUP, SIG_DFL);
    EXPECT_EQ(during.sa_handler, SIG_IGN);
    EXPECT_EQ(after.sa_handler, SIG_IGN);
    EXPECT_TRUE(qvtest::LogLines::contains(
        "GameManager::startUp(): SIGHUP was ignored when the game started (nohup); "
        "it stays ignored."));
}

TEST_F(GameManagerStartUpTest, ALogThatCannotBeWrittenNeitherBlocksNorStopsTheStart) {
    // A log that cannot be written, and a FIFO in its place, which must not block the start.
    for (const bool fifo : {false, true}) {
        SCOPED_TRACE(fifo ? "fifo" : "directory");
        // Whatever stands at that path must go first, be it a log file or the directory of the
        // round before: mkfifo() fails if the name exists.
        std::filesystem::remove_all(qv::logFileName);
        if (fifo) {
            // Opening a FIFO for writing normally waits until somebody opens it for reading, and
            // nobody does here.
            ASSERT_EQ(mkfifo(qv::logFileName, 0644), 0);
        } else {
            // A directory cannot be opened for writing even by root, whom file permissions would
            // not stop.
            std::filesystem::create_directory(qv::logFileName);
        }
        // The capture must begin before startUp(), where the log is opened and falls back to
        // standard error.
        testing::internal::CaptureStderr();
        EXPECT_EQ(game.startUp(), 0);
        EXPECT_TRUE(qv::LogManager::getInstance().isOnStandardError());
        game.shutDown();
        const std::string terminal = testing::internal::GetCapturedStderr();
        EXPECT_NE(terminal.find("cannot write the log file \"quorvel.log\""), std::string::npos) << terminal;
        // The directory or FIFO must not stay behind, or the next test could not write its log.
        std::filesystem::remove_all(qv::logFileName);
    }
}

TEST_F(GameManagerStartUpTest, AFailedStartSaysWhy) {
    clock.setGrantResolution(false);
    EXPECT_EQ(game.startUp(), -1);
    // The return value says only that the start failed; this text, kept by the manager, gives the
    // reason in words.
    EXPECT_EQ(game.getStartFailure(), "the 1 ms timer resolution was refused");
    game.shutDown();
}

} // namespace
