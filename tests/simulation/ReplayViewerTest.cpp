// Watching a replay: whatever the pace the viewer's keys set (a quarter to sixteen times, paused,
// a step at a time, jumps), the run ends as --verify says it does; and the level list's key
// watches a level's best run without keeping a score.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <qv/core/LogManager.h>
#include <qv/loop/GameManager.h>
#include <qv/loop/InputManager.h>
#include <qv/replay/ReplayFile.h>

#include "LogLines.h"
#include "Simulation.h"
#include "TestPaths.h"
#include "replays/ReplayCheck.h"
#include "replays/ReplayKeeper.h"
#include "replays/ReplayViewer.h"

namespace {

namespace fs = std::filesystem;

// Random input (pauses among it), and the autopilot's, which never pauses.
const std::string golden = "/tests/replays/level1-random.qvreplay";
const std::string unpaused = "/tests/replays/level1-autopilot.qvreplay";

// The reader's failure is an EXPECT, since gtest's ASSERT macros return without a value and can't
// stand in a function that returns one. After a failed read the caller therefore goes on with
// whatever the replay then holds.
qv::Replay goldenReplay(const std::string& name = golden) {
    qv::Replay replay;
    const qv::ReplayCodec::Result read = qv::ReplayFile::read(qvtest::sourceDir() + name, replay);
    EXPECT_TRUE(read.ok()) << read.reason;
    return replay;
}

// Runs the loop as the program does until the viewer is over; the frames it took.
int watchToTheEnd(const ReplayViewer& viewer, int frameBudget) {
    qv::GameManager& game = qv::GameManager::getInstance();
    int frames = 0;
    // The viewer is asked before each frame, so one that is already over costs none and returns 0.
    // A return equal to the budget doesn't tell whether the run ended, so callers ask isOver()
    // themselves.
    while (!viewer.isOver() && frames < frameBudget) {
        game.runFrame();
        ++frames;
    }
    return frames;
}

TEST(ReplayViewerTest, EveryPaceEndsTheRunAsTheCheckDoes) {
    const qv::Replay replay = goldenReplay();
    // The check's line is the expected value for every pace below, so a recording that doesn't
    // match by itself ends the test here.
    const ReplayCheck::Result checked = ReplayCheck::checkFile(qvtest::sourceDir() + golden, "");
    ASSERT_EQ(checked.verdict, ReplayCheck::Verdict::matched) << checked.line;

    struct Case {
        const char* pace;
        // Keys taken before the first frame, then after every 50th frame in turn (the last repeats).
        std::vector<std::vector<sf::Keyboard::Key>> keys;
    };
    using K = sf::Keyboard::Key;
    const Case cases[] = {
        {"16x", {{K::Period, K::Period, K::Period, K::Period}}},
        {"1/4x", {{K::Comma, K::Comma}}},
        {"paused, stepped, jumped, sped up and slowed down",
         {{ReplayViewer::pauseKey},
          {ReplayViewer::stepKey, ReplayViewer::stepKey},
          {ReplayViewer::jumpKey},
          {ReplayViewer::pauseKey, K::Period},
          {K::Comma, K::Comma, K::Comma},
          {K::Period, K::Period, K::Period, K::Period, K::Period}}},
    };
    for (const Case& c : cases) {
        // Each pace gets a game of its own. The viewer is declared after the simulation and the
        // flag, so it is destroyed before both, and its callback's reference to the flag stays
        // valid.
        Simulation simulation;
        ASSERT_EQ(simulation.getStatus(), 0);
        bool told = false;
        ReplayViewer viewer(replay, [&told] { told = true; });
        ASSERT_TRUE(viewer.begin()) << c.pace;
        int frames = 0;
        // The frame limit keeps a viewer that never ends from hanging the test. It is looked at
        // only between turns: after the first turn's single frame come turns of 50, so the count
        // can go from 99951 to 100001 before the loop stops.
        for (std::size_t turn = 0; !viewer.isOver() && frames < 100000; ++turn) {
            // The index stays at the last entry once the turns pass the list's end, so the cases
            // with one entry press the same keys again every turn.
            for (const sf::Keyboard::Key key : c.keys[std::min(turn, c.keys.size() - 1)]) {
                viewer.takeKey(key);
            }
            frames += watchToTheEnd(viewer, turn == 0 ? 1 : 50);
        }
        ASSERT_TRUE(viewer.isOver()) << c.pace;
        EXPECT_TRUE(told) << c.pace;
        EXPECT_FALSE(viewer.wasStopped()) << c.pace;
        // Judging the viewer's verdict gives a line in the same form as the check's, so comparing
        // the text compares all that it reports.
        EXPECT_EQ(ReplayCheck::judge(replay, viewer.getVerdict()).line, checked.line) << c.pace;
        EXPECT_EQ(viewer.getVerdict().steps, replay.steps) << c.pace;
        EXPECT_EQ(viewer.getVerdict().score, replay.score) << c.pace;
        // Whatever the pace, the loop is its own again.
        EXPECT_EQ(qv::GameManager::getInstance().getFramePacer(), nullptr) << c.pace;
    }
}

TEST(ReplayViewerTest, TheSlowestPaceShowsFourFramesAStepAndTheFastestOneFrameForSixteen) {
    // The recording without pauses is used so that the step counts below rest on the pace alone.
    const qv::Replay replay = goldenReplay(unpaused);
    struct Case {
        std::vector<sf::Keyboard::Key> keys;
        int frames;
        int steps;
    };
    // Two presses of Comma give a quarter pace, so 40 frames make 40 / 4 = 10 steps. Four of
    // Period give sixteen times, so 10 frames make 10 * 16 = 160.
    const Case cases[] = {
        {{sf::Keyboard::Comma, sf::Keyboard::Comma}, 40, 10},
        {{sf::Keyboard::Period, sf::Keyboard::Period, sf::Keyboard::Period, sf::Keyboard::Period}, 10, 160},
    };
    for (const Case& c : cases) {
        Simulation simulation;
        ASSERT_EQ(simulation.getStatus(), 0);
        ReplayViewer viewer(replay, nullptr);
        ASSERT_TRUE(viewer.begin());
        for (const sf::Keyboard::Key key : c.keys) {
            viewer.takeKey(key);
        }
        qv::GameManager& game = qv::GameManager::getInstance();
        // The steps are counted as a difference, so whatever the game had counted before these
        // frames doesn't matter.
        const int before = game.getStepCount();
        for (int frame = 0; frame < c.frames; ++frame) {
            game.runFrame();
        }
        EXPECT_EQ(game.getStepCount() - before, c.steps) << c.frames;
    }
}

TEST(ReplayViewerTest, StoppedItGivesTheLevelUpAndPutsEverythingBack) {
    Simulation simulation;
    ASSERT_EQ(simulation.getStatus(), 0);
    // Taken before begin(), so that the comparison of addresses below shows the very same source
    // back in place, not just one like it.
    qv::InputSource& input = qv::InputManager::getInstance().getInputSource();
    const int objectsBefore = simulation.getObjectCount();
    ReplayViewer viewer(goldenReplay(), nullptr);
    ASSERT_TRUE(viewer.begin());
    // Twenty frames put the run under way before it is stopped. The five allowed after the key are
    // an upper limit, as the loop leaves as soon as the viewer is over.
    watchToTheEnd(viewer, 20);
    viewer.takeKey(ReplayViewer::stopKey);
    watchToTheEnd(viewer, 5);
    ASSERT_TRUE(viewer.isOver());
    EXPECT_TRUE(viewer.wasStopped());
    EXPECT_EQ(&qv::InputManager::getInstance().getInputSource(), &input);
    EXPECT_EQ(qv::GameManager::getInstance().getFramePacer(), nullptr);
    // The level is gone after the next step.
    simulation.runSteps(2);
    EXPECT_EQ(simulation.getObjectCount(), objectsBefore);
}

TEST(ReplayViewerTest, AReplayOfALevelThisGameLacksIsNotBegun) {
    Simulation simulation;
    ASSERT_EQ(simulation.getStatus(), 0);
    qv::Replay replay = goldenReplay();
    // Only the level differs from a good recording, so the refusal can come from nothing else. A
    // refused begin() must leave no pacer behind, as no frame follows that could remove it.
    replay.level = 9;
    ReplayViewer viewer(replay, nullptr);
    EXPECT_FALSE(viewer.begin());
    EXPECT_EQ(qv::GameManager::getInstance().getFramePacer(), nullptr);
}

class WatchFromTheListTest : public ::testing::Test {
protected:
    // The folder is removed before the test as well as after it, because a run that was cut short
    // may have left a recording there, and the test starts from having none.
    void SetUp() override {
        fs::remove_all(folder);
        // The test looks for log lines while the game is still running, so they can't be left
        // waiting in a buffer.
        qv::LogManager::getInstance().setFlushEachLine(true);
    }
    void TearDown() override { fs::remove_all(folder); }
    const std::string folder = "watch-test-replays";
};

TEST_F(WatchFromTheListTest, TheBestRunIsWatchedAndTheListComesBackWithoutAScore) {
    Simulation simulation;
    ASSERT_EQ(simulation.getStatus(), 0);
    GameController* const controller = simulation.startGame();
    ReplayKeeper keeper(folder);
    controller->setReplayKeeper(&keeper);
    controller->switchScreen(levelSelect);

    // Nothing to watch yet: a note, and the list stays.
    EXPECT_FALSE(controller->watchBest(0));
    EXPECT_EQ(controller->getScreen(), levelSelect);

    // SetUp removed the folder, and copy_file doesn't create missing parent folders.
    fs::create_directories(folder);
    // The list counts levels from 0 and the keeper from 1, so the best run of level 1 is what
    // watchBest(0) plays.
    fs::copy_file(qvtest::sourceDir() + golden, keeper.bestRunOf(1));
    // A copy can take over its source's permissions, and from a read-only source tree it would be
    // read-only too. This makes it writable for its owner.
    fs::permissions(keeper.bestRunOf(1), fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(controller->watchBest(0));
    EXPECT_TRUE(controller->isWatching());
    qv::GameManager& game = qv::GameManager::getInstance();
    // The controller holds the viewer here, so the loop asks it instead. Reaching the limit shows
    // as a failure in the next check, since it would still be watching.
    for (int frame = 0; frame < 20000 && controller->isWatching(); ++frame) {
        game.runFrame();
    }
    EXPECT_FALSE(controller->isWatching());
    EXPECT_EQ(controller->getScreen(), levelSelect);
    // No level was played for a score in this game, so anything but 0 would mean that the watched
    // run had been counted.
    EXPECT_EQ(controller->getBestScore(0), 0);
    // The two searches are independent: the first finds who reported and for which level, the
    // second the verdict.
    EXPECT_TRUE(qvtest::LogLines::contains("GameController::watchingOver(): Replay: level 1,"));
    EXPECT_TRUE(qvtest::LogLines::contains(": matched."));
}

} // namespace
