// Play in the real window is recorded: a level given up leaves a replay beside the best scores,
// which the program's own check plays again to the same end.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "GameProcess.h"

namespace {

namespace fs = std::filesystem;

TEST(RecordedPlayWindowTest, AGivenUpLevelIsKeptAndVerifies) {
    fs::remove_all("replays");
    qvtest::GameProcess game;
    ASSERT_TRUE(game.start()) << "the game did not start or show its window";
    for (const char* key : {"Return", "Return"}) {
        ASSERT_TRUE(game.typeKey(key));
    }
    // Q is heard once the level runs; until then it is typed again.
    bool kept = false;
    for (int attempt = 0; attempt < 10 && !kept; ++attempt) {
        ASSERT_TRUE(game.typeKey("q"));
        kept = game.waitForLog("ReplayKeeper: the run of level 1 (given up", 2000);
    }
    ASSERT_TRUE(kept) << "no run was kept";
    // Back from the level list to the title, then Quit to Desktop.
    for (const char* key : {"s", "s", "s", "Return", "s", "s", "Return"}) {
        ASSERT_TRUE(game.typeKey(key));
    }
    EXPECT_EQ(game.waitForExit(10000), 0);

    std::vector<std::string> runs;
    for (const fs::directory_entry& entry : fs::directory_iterator("replays")) {
        if (entry.path().extension() == ".qvreplay") {
            runs.push_back(entry.path().filename().string());
        }
    }
    ASSERT_EQ(runs, std::vector<std::string>{"run-000001-level1.qvreplay"});
    EXPECT_EQ(fs::status("replays").permissions() & fs::perms::all, fs::perms::owner_all);

    qvtest::GameProcess check;
    qvtest::GameLaunch verify;
    verify.arguments = {"--verify", "replays/" + runs.front()};
    ASSERT_TRUE(check.launch(verify));
    EXPECT_EQ(check.waitForExit(60000), 0) << qvtest::fileText("stdout.txt");
    EXPECT_NE(qvtest::fileText("stdout.txt").find("given up"), std::string::npos) << qvtest::fileText("stdout.txt");
    EXPECT_NE(qvtest::fileText("stdout.txt").find(": matched"), std::string::npos) << qvtest::fileText("stdout.txt");
}

} // namespace
