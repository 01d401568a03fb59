// The campaign is winnable under its rules: a scripted player that sees only what the screen
// shows wins every level, within a fixed number of steps, on fixed seeds. QV_AUTOPILOT_SEEDS=N
// plays seeds 1..N of every level instead of the first (scripts/soak does so).
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <qv/world/WorldManager.h>

#include "Autopilot.h"
#include "OutcomeRecorder.h"
#include "Simulation.h"
#include "player/Tank.h"
#include "shell/GameController.h"

namespace {

std::vector<unsigned> seedsToPlay() {
    const char* const requested = std::getenv("QV_AUTOPILOT_SEEDS");
    const int count = requested != nullptr ? std::atoi(requested) : 1;
    std::vector<unsigned> seeds;
    for (int seed = 1; seed <= (count > 0 ? count : 1); ++seed) {
        seeds.push_back(static_cast<unsigned>(seed));
    }
    return seeds;
}

struct LevelCase {
    int level;
    const char* name;
    // The boss comes on screen after about 5 steps per row of its placement (595, 575 and 355);
    // the rest of the budget is for the fight, Borzan's being the longest.
    int budget;
};

void PrintTo(const LevelCase& level, std::ostream* out) {
    *out << level.name;
}

class AutopilotWins : public ::testing::TestWithParam<LevelCase> {};

TEST_P(AutopilotWins, LevelEndsCompletedWithAScoreWithinTheBudget) {
    const LevelCase& level = GetParam();
    for (const unsigned seed : seedsToPlay()) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::srand(seed);
        Simulation simulation;
        ASSERT_EQ(0, simulation.getStatus());
        Autopilot pilot;
        simulation.setPilot(&pilot);
        ASSERT_NE(nullptr, simulation.startLevel(level.level));

        const int steps = simulation.runUntilLevelEnds(level.budget);

        const OutcomeRecorder& outcome = simulation.getOutcome();
        ASSERT_EQ(1, outcome.getReportCount()) << level.name << " still running after " << steps << " steps";
        EXPECT_TRUE(outcome.wasCompleted()) << level.name << " lost after " << steps << " steps";
        EXPECT_GT(outcome.getScore(), 0);
        RecordProperty("seed" + std::to_string(seed) + "_steps", steps);
        RecordProperty("seed" + std::to_string(seed) + "_score", outcome.getScore());
    }
}

INSTANTIATE_TEST_SUITE_P(Campaign, AutopilotWins,
                         ::testing::Values(LevelCase{1, "Vietnam", 6000}, LevelCase{2, "Russia", 10000},
                                           LevelCase{3, "TheUnitedStatesOfAmerica", 4500}),
                         [](const ::testing::TestParamInfo<LevelCase>& info) { return info.param.name; });

// The whole game: title screen, level list, the level, and back to the list with the best score.
TEST(AutopilotGame, WinsALevelChosenFromTheMenusAndTheListKeepsItsScore) {
    std::srand(3);
    Simulation simulation;
    ASSERT_EQ(0, simulation.getStatus());
    GameController* const controller = simulation.startGame();
    simulation.step();
    const int menuObjects = simulation.getObjectCount();

    ASSERT_EQ(0, simulation.chooseLevel(3, 20));
    EXPECT_EQ(playingLevelThree, controller->getScreen());
    Autopilot pilot;
    simulation.setPilot(&pilot);
    simulation.runUntilLevelEnds(4500);
    simulation.setPilot(nullptr);
    // The level's objects leave at the next world update.
    simulation.step();

    const OutcomeRecorder& outcome = simulation.getOutcome();
    ASSERT_EQ(1, outcome.getReportCount());
    EXPECT_TRUE(outcome.wasCompleted());
    EXPECT_EQ(levelSelect, controller->getScreen());
    EXPECT_EQ(outcome.getScore(), controller->getBestScore(2));
    EXPECT_EQ(menuObjects, simulation.getObjectCount());
}

// Every object's type and cell, in world order: two runs that agree on this played alike.
std::string worldPicture() {
    std::ostringstream picture;
    for (const qv::Object* object : qv::WorldManager::getInstance().objects()) {
        picture << object->getTypeName() << '@' << object->getPosition().x << ',' << object->getPosition().y
                << ' ';
    }
    return picture.str();
}

std::string playFor(unsigned seed, int steps) {
    std::srand(seed);
    Simulation simulation;
    Autopilot pilot;
    simulation.setPilot(&pilot);
    simulation.startLevel(1);
    for (int i = 0; i < steps; ++i) {
        simulation.step();
    }
    return worldPicture();
}

TEST(AutopilotGame, TheSameSeedPlaysTheSameGame) {
    // Long enough for soldiers' random rhythms and mortar reloads to matter.
    const std::string first = playFor(11, 1500);
    EXPECT_EQ(first, playFor(11, 1500));
}

} // namespace
