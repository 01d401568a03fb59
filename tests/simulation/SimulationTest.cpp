// The harness every test, benchmark and qv-autoplay run starts the game with: it must start the
// game as the program does, with or without its data, and leave the engine's single instances as
// it found them for whatever runs next in the same process.
#include <gtest/gtest.h>

#include <SFML/Graphics/Color.hpp>

#include <qv/graphics/GraphicsManager.h>
#include <qv/loop/GameManager.h>
#include <qv/loop/InputManager.h>
#include <qv/resources/ResourceManager.h>
#include <qv/world/WorldManager.h>

#include "Simulation.h"

namespace {

struct DataCase {
    const char* name;
    Simulation::GameData data;
    bool spriteFound;
};

const DataCase dataCases[] = {
    {"load", Simulation::GameData::load, true},
    {"skip", Simulation::GameData::skip, false},
};

// What a simulation changes in the engine while it runs.
struct EngineState {
    const qv::Clock* clock;
    const qv::InputSource* input;
    bool headless;
    sf::Color background;
    bool gameOver;

    static EngineState now() {
        const qv::GraphicsManager& graphics = qv::GraphicsManager::getInstance();
        return {&qv::GameManager::getInstance().getClock(), &qv::InputManager::getInstance().getInputSource(),
                graphics.isHeadless(), graphics.getBackgroundColor(),
                qv::GameManager::getInstance().isGameOver()};
    }
    bool operator==(const EngineState& other) const {
        return clock == other.clock && input == other.input && headless == other.headless &&
               background == other.background && gameOver == other.gameOver;
    }
};

TEST(SimulationTest, StartsTheGameWithOrWithoutItsDataIntoAnEmptyWorld) {
    for (const DataCase& c : dataCases) {
        SCOPED_TRACE(c.name);
        Simulation simulation(c.data);
        ASSERT_EQ(simulation.getStatus(), 0);
        EXPECT_EQ(qv::ResourceManager::getInstance().findSprite("playertank") != nullptr, c.spriteFound);
        EXPECT_TRUE(qv::GameManager::getInstance().isStarted());
        // What a test builds is all the world holds.
        EXPECT_EQ(simulation.getObjectCount(), 0);
        simulation.runSteps(3);
        EXPECT_EQ(simulation.getStepsRun(), 3);
    }
}

TEST(SimulationTest, LeavesTheEngineAsItFoundIt) {
    const EngineState before = EngineState::now();
    for (const DataCase& c : dataCases) {
        SCOPED_TRACE(c.name);
        {
            Simulation simulation(c.data);
            simulation.startGame();
            simulation.runSteps(1);
            qv::GameManager::getInstance().setGameOver(true);
        }
        EXPECT_TRUE(EngineState::now() == before);
        EXPECT_FALSE(qv::GameManager::getInstance().isStarted());
    }
}

} // namespace
