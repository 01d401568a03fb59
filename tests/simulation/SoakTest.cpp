// Level after level through the game's own menus, the autopilot and a random masher taking turns
// and cycling through all three levels: every level ends exactly once, the world never grows past
// a bound, and after every level it shrinks back to what the menus hold. The test run plays a
// short soak; QV_SOAK_STEPS sets the length (scripts/soak plays 100000 steps under ASan+UBSan).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <SFML/Window/Keyboard.hpp>

#include "Autopilot.h"
#include "OutcomeRecorder.h"
#include "RandomPilot.h"
#include "Simulation.h"
#include "shell/GameController.h"

namespace {

// Enough for a level won by the autopilot and one mashed through.
constexpr int shortSoakSteps = 3000;
// A level the masher has not lost by then is given up with Q.
constexpr int mashingBudget = 1500;
// The autopilot wins every level well within this.
constexpr int autopilotBudget = 12000;
// Steps allowed for Q to end a level.
constexpr int giveUpBudget = 5;
// The levels hold about 200 objects at their busiest; the engine's lists hold 5000.
constexpr int objectBound = 1000;

int soakSteps() {
    const char* const requested = std::getenv("QV_SOAK_STEPS");
    const int steps = requested != nullptr ? std::atoi(requested) : 0;
    return steps > 0 ? steps : shortSoakSteps;
}

class Soak : public ::testing::Test {
protected:
    // Plays one level from the level list to its end; the masher gives up if it must.
    void playLevel(int level, Pilot& pilot, int budget) {
        const int reportsBefore = simulation.getOutcome().getReportCount();
        ASSERT_EQ(0, simulation.chooseLevel(level, 20)) << "level " << level;
        simulation.setPilot(&pilot);
        simulation.runUntilLevelEnds(budget);
        simulation.setPilot(nullptr);
        if (simulation.getOutcome().getReportCount() == reportsBefore) {
            simulation.getInput().tapKey(sf::Keyboard::Q);
            simulation.runUntilLevelEnds(giveUpBudget);
        }
        ASSERT_EQ(reportsBefore + 1, simulation.getOutcome().getReportCount()) << "level " << level;
        // The level's objects leave at the next world update.
        simulation.step();
    }

    Simulation simulation;
};

TEST_F(Soak, LevelsComeAndGoAndTheWorldReturnsToTheMenus) {
    std::srand(2024);
    ASSERT_EQ(0, simulation.getStatus());
    const GameController* const controller = simulation.startGame();
    simulation.step();
    const int menuObjects = simulation.getObjectCount();
    simulation.resetMaxObjectCount();
    Autopilot autopilot;
    RandomPilot masher(2024);

    const int steps = soakSteps();
    int played = 0;
    int won = 0;
    while (simulation.getStepsRun() < steps) {
        // Starting with the shortest level; over six levels each is played by both pilots.
        const int level = (played + 2) % 3 + 1;
        const bool byAutopilot = played % 2 == 0;
        SCOPED_TRACE("level " + std::to_string(level) + (byAutopilot ? " by the autopilot" : " mashed"));
        playLevel(level, byAutopilot ? static_cast<Pilot&>(autopilot) : masher,
                  byAutopilot ? autopilotBudget : mashingBudget);
        if (HasFatalFailure()) {
            return;
        }
        if (byAutopilot) {
            EXPECT_TRUE(simulation.getOutcome().wasCompleted());
        }
        won += simulation.getOutcome().wasCompleted() ? 1 : 0;
        EXPECT_EQ(levelSelect, controller->getScreen());
        EXPECT_EQ(menuObjects, simulation.getObjectCount()) << "after level " << played + 1;
        ++played;
    }

    EXPECT_LE(simulation.getMaxObjectCount(), objectBound);
    std::printf("soak: %d steps, %d levels (%d won), most objects %d, %d on the menus\n",
                simulation.getStepsRun(), played, won, simulation.getMaxObjectCount(), menuObjects);
    RecordProperty("steps", simulation.getStepsRun());
    RecordProperty("levels", played);
    RecordProperty("most_objects", simulation.getMaxObjectCount());
}

} // namespace
