// A pause is invisible to the game: a level paused and resumed plays, step for step after the
// pause, exactly the game it would have played unpaused, and nothing moves while it is paused.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include <SFML/Window/Keyboard.hpp>

#include <qv/loop/GameManager.h>
#include <qv/world/WorldManager.h>

#include "OutcomeRecorder.h"
#include "PausingPilot.h"
#include "PilotInput.h"
#include "Simulation.h"
#include "WorldDigest.h"

namespace {

struct Played {
    std::vector<std::uint32_t> digests; // after every step the world moved
    int steps = 0;                      // steps the world moved
    int pausedSteps = 0;                // steps the world stood paused
    int score = 0;
    bool completed = false;
};

std::vector<int> frameIndices() {
    std::vector<int> frames;
    for (const qv::Object* object : qv::WorldManager::getInstance().objects()) {
        frames.push_back(object->getFrameIndex());
    }
    return frames;
}

// Plays level 1 to its end; while paused, checks that the world stands still.
Played play(Pilot& pilot, unsigned seed) {
    std::srand(seed);
    Simulation simulation;
    simulation.setPilot(&pilot);
    simulation.startLevel(1);
    qv::GameManager& game = qv::GameManager::getInstance();
    Played played;
    std::uint32_t stillDigest = 0;
    std::vector<int> stillFrames;
    while (played.steps < 12000 && simulation.getOutcome().getReportCount() == 0) {
        const bool wasPaused = game.isPaused();
        simulation.step();
        if (game.isPaused()) {
            if (!wasPaused) {
                stillDigest = qvtest::worldDigest();
                stillFrames = frameIndices();
            } else {
                EXPECT_EQ(qvtest::worldDigest(), stillDigest) << "paused step " << played.pausedSteps;
                EXPECT_EQ(frameIndices(), stillFrames) << "paused step " << played.pausedSteps;
            }
            ++played.pausedSteps;
            continue;
        }
        played.digests.push_back(qvtest::worldDigest());
        ++played.steps;
    }
    played.score = simulation.getOutcome().getScore();
    played.completed = simulation.getOutcome().wasCompleted();
    EXPECT_FALSE(game.isPausable()) << "the ended level still counts as pausable";
    return played;
}

TEST(PauseOutcome, APausedLevelPlaysOnAsIfNeverPaused) {
    PausingPilot never({});
    const Played straight = play(never, 1);

    // Paused by P mid-fight and by Escape near the boss, long enough for every countdown, spawner
    // and animation to have moved had anything ticked.
    PausingPilot pausing({{400, 90, sf::Keyboard::P}, {2500, 150, sf::Keyboard::Escape}});
    const Played paused = play(pausing, 1);

    ASSERT_TRUE(straight.completed);
    EXPECT_EQ(straight.pausedSteps, 0);
    // Each key paused the game at once and the second tap resumed it: a pause key that did
    // nothing would leave two equal games as well.
    EXPECT_EQ(paused.pausedSteps, 90 + 150);
    EXPECT_EQ(paused.completed, straight.completed);
    EXPECT_EQ(paused.score, straight.score);
    ASSERT_EQ(paused.steps, straight.steps);
    for (size_t i = 0; i < straight.digests.size(); ++i) {
        ASSERT_EQ(paused.digests[i], straight.digests[i]) << "world step " << i;
    }
}

} // namespace
