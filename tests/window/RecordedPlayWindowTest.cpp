// Play in the real window is recorded: a level played with real keys and the real pointer, or
// given up at once, leaves a replay beside the best scores, which the program's own check plays
// again to the same end. scripts/record-window-replay keeps the played run as a golden replay.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <SFML/Window/Keyboard.hpp>

#include <qv/replay/ReplayFile.h>

#include "GameProcess.h"

namespace {

namespace fs = std::filesystem;

void waitMs(int milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

// One stretch of play: keys held together while the pointer, with the gun's button down, rests on
// a pixel of the window (497 x 915; the tank starts near 248, 847).
struct Stretch {
    std::vector<std::string> keys;
    int pointerX;
    int pointerY;
    int milliseconds;
};

const Stretch stretches[] = {
    {{}, 248, 400, 1500},         {{"d"}, 400, 350, 1500}, {{"d", "space"}, 450, 150, 1000},
    {{"a"}, 100, 300, 2500},      {{"w"}, 248, 500, 700},  {{"a", "space"}, 20, 700, 1000},
    {{"s"}, 248, 200, 700},       {{"d"}, 330, 100, 2000}, {{"space"}, 200, 450, 1500},
    {{"a", "w"}, 150, 250, 1000}, {{"s"}, 300, 300, 700},  {{}, 248, 300, 2000},
};

class RecordedPlayWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::remove_all("replays");
        ASSERT_TRUE(game.start()) << "the game did not start or show its window";
        // Level Select, then Vietnam.
        for (const char* key : {"Return", "Return"}) {
            ASSERT_TRUE(game.typeKey(key));
        }
    }

    // A test stopped mid-play must not leave keys down on the display for the tests after it.
    void TearDown() override {
        game.holdKeys({"a", "d", "w", "s", "space"}, false);
        game.holdButton(false);
    }

    // Q until the level, which hears it only once it runs, says the run was kept.
    void giveUp() {
        bool kept = false;
        for (int attempt = 0; attempt < 10 && !kept; ++attempt) {
            ASSERT_TRUE(game.typeKey("q"));
            kept = game.waitForLog("ReplayKeeper: the run of level 1 (given up", 2000);
        }
        ASSERT_TRUE(kept) << "no run was kept";
    }

    // Back from the level list to the title, then Quit to Desktop; the one run kept, in a private
    // folder.
    void quitAndFindTheRun() {
        for (const char* key : {"s", "s", "s", "Return", "s", "s", "Return"}) {
            ASSERT_TRUE(game.typeKey(key));
        }
        EXPECT_EQ(game.waitForExit(10000), 0);
        std::vector<std::string> runs;
        for (const fs::directory_entry& entry : fs::directory_iterator("replays")) {
            if (entry.path().extension() == qv::ReplayFile::extension) {
                runs.push_back(entry.path().filename().string());
            }
        }
        ASSERT_EQ(runs, std::vector<std::string>{"run-000001-level1.qvreplay"});
        EXPECT_EQ(fs::status("replays").permissions() & fs::perms::all, fs::perms::owner_all);
        run = "replays/" + runs.front();
    }

    // quorvel --verify on the run: it matched, and was given up.
    void expectItVerifies() {
        qvtest::GameProcess check;
        qvtest::GameLaunch verify;
        verify.arguments = {"--verify", run};
        ASSERT_TRUE(check.launch(verify));
        EXPECT_EQ(check.waitForExit(60000), 0) << qvtest::fileText("stdout.txt");
        const std::string line = qvtest::fileText("stdout.txt");
        EXPECT_NE(line.find("given up"), std::string::npos) << line;
        EXPECT_NE(line.find(": matched"), std::string::npos) << line;
    }

    qvtest::GameProcess game;
    std::string run;
};

TEST_F(RecordedPlayWindowTest, AGivenUpLevelIsKeptAndVerifies) {
    giveUp();
    quitAndFindTheRun();
    expectItVerifies();
}

// Keys held for seconds, the gun firing where the pointer goes, the cannon, a pause: what reached
// the game through the X server is what the replay holds, and it plays again to the same end.
TEST_F(RecordedPlayWindowTest, APlayedLevelIsKeptAndVerifies) {
    // The level starts in the step that hears the second Return; a second is many steps more.
    waitMs(1000);
    ASSERT_TRUE(game.focus());
    ASSERT_TRUE(game.holdButton(true));
    for (int round = 0; round < 2; ++round) {
        for (const Stretch& stretch : stretches) {
            ASSERT_TRUE(game.movePointer(stretch.pointerX, stretch.pointerY));
            ASSERT_TRUE(game.holdKeys(stretch.keys, true));
            waitMs(stretch.milliseconds);
            ASSERT_TRUE(game.holdKeys(stretch.keys, false));
        }
        if (round == 0) {
            ASSERT_TRUE(game.typeKey("p"));
            ASSERT_TRUE(game.waitForLog("GameManager::setPaused(): Paused.", 2000));
            waitMs(1000);
            ASSERT_TRUE(game.typeKey("p"));
        }
    }
    ASSERT_TRUE(game.holdButton(false));
    giveUp();
    quitAndFindTheRun();

    qv::Replay replay;
    ASSERT_TRUE(qv::ReplayFile::read(run, replay).ok());
    EXPECT_EQ(replay.level, 1);
    EXPECT_EQ(replay.outcome, qv::ReplayOutcome::givenUp);
    std::set<int> keysHeld;
    std::set<std::pair<int, int>> pointerCells;
    bool fired = false;
    bool paused = false;
    for (const qv::Replay::Run& steps : replay.runs()) {
        for (int key = 0; key < qv::InputFrame::keySlots; ++key) {
            if (steps.frame.keys[static_cast<std::size_t>(key)]) {
                keysHeld.insert(key);
            }
        }
        pointerCells.insert({steps.frame.cellX, steps.frame.cellY});
        fired = fired || (steps.frame.buttons & 1) != 0;
        paused = paused || steps.frame.paused;
    }
    for (const sf::Keyboard::Key key :
         {sf::Keyboard::A, sf::Keyboard::D, sf::Keyboard::W, sf::Keyboard::S, sf::Keyboard::Space}) {
        EXPECT_EQ(keysHeld.count(key), 1u) << "key " << key;
    }
    EXPECT_GE(pointerCells.size(), 8u);
    EXPECT_TRUE(fired);
    EXPECT_TRUE(paused);
    // Some 30 seconds of a level at 30 steps a second, the pause left out.
    EXPECT_GT(replay.steps, 600u);

    expectItVerifies();
}

} // namespace
