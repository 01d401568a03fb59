// quorvel --play: a replay shown in the real window, its pace set by real key presses, ends as
// --verify says it does; a file that is not a replay is refused as --verify refuses it.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "GameProcess.h"
#include "TestPaths.h"

namespace {

const std::string replay = "/tests/replays/level1-autopilot.qvreplay";

// The game started on the golden replay, ready once the viewer has begun.
qvtest::GameLaunch watching() {
    qvtest::GameLaunch watch;
    watch.arguments = {"--play", qvtest::sourceDir() + replay};
    watch.readyLog = "ReplayViewer::begin()";
    return watch;
}

TEST(WatchReplayWindowTest, AReplaySpedUpAndJumpedThroughEndsAsVerified) {
    qvtest::GameProcess game;
    ASSERT_TRUE(game.start(watching())) << "the replay did not start or show its window";
    for (const char* key : {"period", "period", "period", "period", "j", "j", "k", "n", "k"}) {
        ASSERT_TRUE(game.typeKey(key)) << key;
    }
    EXPECT_EQ(game.waitForExit(60000), 0) << qvtest::fileText("stdout.txt");
    const std::string line = qvtest::fileText("stdout.txt");
    EXPECT_NE(line.find(replay + ": level 1,"), std::string::npos) << line;
    EXPECT_NE(line.find(", won, score "), std::string::npos) << line;
    EXPECT_NE(line.find(": matched"), std::string::npos) << line;
}

TEST(WatchReplayWindowTest, BackspaceStopsIt) {
    qvtest::GameProcess game;
    ASSERT_TRUE(game.start(watching()));
    ASSERT_TRUE(game.typeKey("BackSpace"));
    EXPECT_EQ(game.waitForExit(20000), 0);
    EXPECT_NE(qvtest::fileText("stdout.txt").find(": stopped"), std::string::npos) << qvtest::fileText("stdout.txt");
}

// The watcher's own comfort keys work while watching, on the watcher's keys.txt, and are kept.
TEST(WatchReplayWindowTest, TheWatchersOwnMuteKeyMutesAndIsKept) {
    {
        std::ofstream keys("keys.txt");
        keys << "mute B\n";
    }
    qvtest::GameProcess game;
    ASSERT_TRUE(game.start(watching()));
    ASSERT_TRUE(game.typeKey("b"));
    EXPECT_TRUE(game.waitForLog("Shortcuts::changeVolume(): Muted", 5000));
    ASSERT_TRUE(game.typeKey("BackSpace"));
    EXPECT_EQ(game.waitForExit(20000), 0);
    EXPECT_NE(qvtest::fileText("stdout.txt").find(": stopped"), std::string::npos) << qvtest::fileText("stdout.txt");
    EXPECT_NE(qvtest::fileText("settings.txt").find("\nmuted on\n"), std::string::npos)
        << qvtest::fileText("settings.txt");
    std::remove("keys.txt");
}

TEST(WatchReplayWindowTest, ARefusedFileSaysWhyAndExitsTwo) {
    {
        std::ofstream out("not-a-replay.qvreplay");
        out << "hello";
    }
    qvtest::GameProcess game;
    qvtest::GameLaunch watch;
    watch.arguments = {"--play", "not-a-replay.qvreplay"};
    ASSERT_TRUE(game.launch(watch));
    EXPECT_EQ(game.waitForExit(20000), 2);
    EXPECT_NE(qvtest::fileText("stderr.txt").find("quorvel: not-a-replay.qvreplay: refused: "), std::string::npos)
        << qvtest::fileText("stderr.txt");
}

} // namespace
