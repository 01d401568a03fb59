/*
 * Runs the game loop, whole or one step at a time, on a fake clock, so that the cost of a step and
 * the length of a sleep are exact numbers. Handlers on probe objects receive the step events,
 * spend fake time, record the step counts and raise the game-over flag that lets run() return. The
 * game manager is a singleton that carries its step count from test to test, while the clock and
 * the recorded steps belong to the fixture.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include <qv/core/LogManager.h>
#include <qv/loop/GameManager.h>
#include <qv/world/EventStep.h>
#include <qv/world/WorldManager.h>

#include "FakeClock.h"
#include "WorldFixture.h"

namespace {

using qvtest::FakeClock;
using qvtest::ProbeObject;

// Runs the loop on a fake clock; each step's work costs workMs of fake time.
class GameLoopTest : public qvtest::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        game.setClock(&clock);
    }
    void TearDown() override {
        // The manager outlives the fixture, so it must let go of the clock before that member is
        // destroyed.
        game.setClock(nullptr);
        WorldFixture::TearDown();
    }

    // An object whose step handler costs fake time, records step numbers and may end the game.
    ProbeObject* addStepper(int workMs, int stopAfterSteps) {
        auto* stepper = new ProbeObject(qv::CollisionKind::intangible);
        stepper->subscribe(qv::stepEventType);
        // The capture copies workMs and stopAfterSteps, which are gone once addStepper() returns,
        // and the fixture's this pointer, through which steps, clock and game are reached.
        stepper->onEvent = [=](ProbeObject&, const qv::Event& event) {
            // This check guards the static_cast below, which is valid only for a step event.
            if (event.getTypeName() != qv::stepEventType) {
                return;
            }
            const int step = static_cast<const qv::EventStep&>(event).getStepCount();
            steps.push_back(step);
            clock.advance(workMs);
            // The size is at least 1 after the push, so a stopAfterSteps of 0 means the stepper
            // does not end the game.
            if (static_cast<int>(steps.size()) == stopAfterSteps) {
                game.setGameOver(true);
            }
        };
        return stepper;
    }

    qv::GameManager& game = qv::GameManager::getInstance();
    FakeClock clock;
    std::vector<int> steps;
};

TEST_F(GameLoopTest, StepEventsCarryTheStepCountAndGameOverFinishesTheStep) {
    addStepper(5, 3);
    // The count need not be 0 here, so the expected numbers are taken from its present value.
    const int start = game.getStepCount();
    game.run();
    EXPECT_EQ(steps, (std::vector<int>{start, start + 1, start + 2}));
    // The step that set the flag still slept and counted.
    EXPECT_EQ(game.getStepCount(), start + 3);
    EXPECT_EQ(clock.getSleepCalls(), 3);
    EXPECT_EQ(clock.getLastSleep(), qv::frameTimeMs - 5);
}

TEST_F(GameLoopTest, ObjectsCreatedAndDeletedInTheStepAreHandledInTheSameStep) {
    auto* doomed = new ProbeObject(qv::CollisionKind::intangible);
    // The assignment replaces the handler addStepper() installed; only the object and its
    // subscription remain.
    addStepper(0, 1)->onEvent = [&](ProbeObject&, const qv::Event& event) {
        if (event.getTypeName() == qv::stepEventType) {
            qv::WorldManager::getInstance().scheduleDeletion(doomed);
            game.setGameOver(true);
        }
    };
    const int before = qv::WorldManager::getInstance().getObjectCount();
    game.run();
    EXPECT_EQ(qv::WorldManager::getInstance().getObjectCount(), before - 1);
}

TEST_F(GameLoopTest, OversleepShortensTheNextSleepAndAnOverrunSkipsSleeping) {
    addStepper(10, 0);
    clock.setOversleep(2);
    game.step();
    // The expected values fit a frame of 33 ms: 33 - 10 = 23 for the first sleep, then 33 - 10 - 2
    // = 21 once the 2 ms overslept are taken off.
    EXPECT_EQ(clock.getLastSleep(), 23);
    EXPECT_EQ(game.getSleepAdjustment(), 2);
    game.step();
    EXPECT_EQ(clock.getLastSleep(), 21);

    addStepper(40, 0); // now each step costs 50 ms
    const int sleepsBefore = clock.getSleepCalls();
    game.step();
    // 50 ms of work leave nothing of the frame, so the clock is not asked to sleep at all, and the
    // 2 ms carried over are dropped.
    EXPECT_EQ(clock.getSleepCalls(), sleepsBefore);
    EXPECT_EQ(game.getSleepAdjustment(), 0);
}

TEST_F(GameLoopTest, StepEventsReachEveryObjectOnceOneSubscribed) {
    // This object subscribes to nothing itself. It hears no step until the stepper's subscription
    // starts the delivery, which then goes to all objects.
    auto* quiet = new ProbeObject;
    game.step();
    EXPECT_EQ(quiet->countOf(qv::stepEventType), 0);
    addStepper(0, 0);
    game.step();
    EXPECT_EQ(quiet->countOf(qv::stepEventType), 1);
}

TEST_F(GameLoopTest, LogLinesCarryTheCurrentStep) {
    auto* logger = addStepper(0, 2);
    logger->onEvent = [this](ProbeObject&, const qv::Event& event) {
        if (event.getTypeName() == qv::stepEventType) {
            qv::LogManager::getInstance().logMessage("in step %d",
                                                     static_cast<const qv::EventStep&>(event).getStepCount());
            // Only the number of entries matters here: the second one ends the game.
            steps.push_back(0);
            if (steps.size() == 2) {
                game.setGameOver(true);
            }
        }
    };
    game.run();
    std::ifstream file(qv::logFileName);
    std::string line;
    int checked = 0;
    while (std::getline(file, line)) {
        int hours, minutes, seconds, step, inStep;
        // sscanf returns the number of fields it filled, so 5 picks out the lines this test wrote
        // and skips the engine's own.
        if (std::sscanf(line.c_str(), "%2d:%2d:%2d %d in step %d", &hours, &minutes, &seconds, &step,
                        &inStep) == 5) {
            EXPECT_EQ(step, inStep) << line;
            // %2d also accepts a single digit, so the colons are checked at positions 2 and 5,
            // where two-digit hours and minutes put them.
            EXPECT_EQ(line.substr(2, 1) + line.substr(5, 1), "::");
            ++checked;
        }
    }
    // Without this count the test would pass if no line had matched.
    EXPECT_EQ(checked, 2);
}

} // namespace
