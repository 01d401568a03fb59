/*
 * Starts and stops the whole engine on a fake clock and checks the managers' state and the log
 * this leaves behind. The fixture sets the windowless mode, the grid and the clock before each
 * test, but leaves startUp to the test, so that it can change the clock first. The log is read
 * only after shutDown, when its closing lines have been written.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeClock.h"
#include "GameManager.h"
#include "GraphicsManager.h"
#include "HeadlessGame.h"
#include "InputManager.h"
#include "LogManager.h"
#include "Object.h"
#include "ResourceManager.h"
#include "WorldManager.h"

namespace {

// Start-up and shut-down of the whole engine, with the graphics manager in its windowless mode.
class GameManagerStartUpTest : public ::testing::Test {
protected:
    void SetUp() override {
        graphics.setHeadless(true);
        graphics.setColumns(71);
        graphics.setRows(61);
        game.setClock(&clock);
    }
    void TearDown() override {
        // The clock belongs to the fixture, which GoogleTest builds anew for each test, so the
        // single game manager must not keep a pointer to it.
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
    // Left in the world on purpose: the object count of 0 after shutDown shows that shutting down
    // clears what is still there.
    new qv::Object;

    game.shutDown();
    EXPECT_FALSE(game.isStarted());
    EXPECT_FALSE(qv::LogManager::getInstance().isStarted());
    EXPECT_EQ(qv::WorldManager::getInstance().getObjectCount(), 0);
    const std::vector<std::string> log = qvtest::HeadlessGame::logMessages();
    // An assertion that stops the test here, since front and back may not be called on an empty
    // vector.
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log.front(), "GameManager::startUp(): Game Manager started.");
    EXPECT_EQ(log.back(), "GameManager::shutDown(): Game Manager shut down.");
}

TEST_F(GameManagerStartUpTest, ARefusedTimerResolutionFailsStartUpAndIsReportedOnShutDown) {
    // Has to come before startUp, which is where the resolution is asked for.
    clock.setGrantResolution(false);
    EXPECT_EQ(game.startUp(), -1);
    game.shutDown();
    const std::vector<std::string> log = qvtest::HeadlessGame::logMessages();
    // The whole log is compared, so an additional line from any manager would fail the test as
    // well.
    EXPECT_EQ(log, (std::vector<std::string>{"GameManager::startUp(): TIMERR_NOCANDO.",
                                             "GamManager::shutDown(): TIMERR_NOCANDO.",
                                             "GameManager::shutDown(): Game Manager shut down."}));
}

} // namespace
