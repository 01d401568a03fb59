// The autopilot's steering map and its hands on the controls, on small made-up scenes.
#include <gtest/gtest.h>

#include <vector>

#include <SFML/Window/Event.hpp>

#include <qv/graphics/GraphicsManager.h>
#include <qv/loop/InputManager.h>
#include <qv/world/Box.h>

#include "HazardMap.h"
#include "PilotInput.h"

namespace {

constexpr int tankRow = 56;
const qv::Box tankBox(qv::Position(-3, -2), 7, 5);
constexpr int firstColumn = 34;
constexpr int lastColumn = 95;
constexpr int horizon = 40;

qv::Box cell(int column, int row) {
    return qv::Box(qv::Position(column, row), 1, 1);
}

// A one-cell shot at column falling one row a step from row, as the path the autopilot builds.
std::vector<qv::Box> fallingShot(int column, int row) {
    std::vector<qv::Box> path;
    for (int step = 0; step <= horizon; ++step) {
        path.push_back(cell(column, row + step));
    }
    return path;
}

class SteeringMap : public ::testing::Test {
protected:
    void SetUp() override { map.reset(tankRow, tankBox); }

    HazardMap map{firstColumn, lastColumn, horizon};
};

TEST_F(SteeringMap, APassingThreatCostsOnceHoweverLongItOverlaps) {
    // Out of reach now, then parked in the tank's rows at column 60.
    std::vector<qv::Box> path(horizon + 1, cell(60, 55));
    path[0] = cell(60, 40);
    map.addPassingThreat(path, 3.0f);

    EXPECT_EQ(3.0f, map.costOf(1, 60, 0));
    // A tank that already met it there has broken it.
    EXPECT_EQ(0.0f, map.costOf(2, 60, 0));
    // Coming from column 64, whose box did not reach it, the tank meets it afresh.
    EXPECT_EQ(3.0f, map.costOf(2, 63, -1));
    // Its cells: tank centres 57 to 63 reach column 60.
    EXPECT_EQ(3.0f, map.costOf(1, 57, 0));
    EXPECT_EQ(0.0f, map.costOf(1, 56, 0));
    EXPECT_EQ(0.0f, map.costOf(1, 64, 0));
}

TEST_F(SteeringMap, AStandingThreatCostsOnlyOnItsStep) {
    map.addStandingThreat(10, qv::Box(qv::Position(63, 56), 3, 1), 3.0f);

    EXPECT_EQ(3.0f, map.costOf(10, 64, 0));
    EXPECT_EQ(3.0f, map.costOf(10, 64, 1));
    EXPECT_EQ(0.0f, map.costOf(9, 64, 0));
    EXPECT_EQ(0.0f, map.costOf(11, 64, 0));
}

TEST_F(SteeringMap, StaysPutWhenNothingComes) {
    EXPECT_EQ(0, map.planMove(64, 64, 0.01f));
}

TEST_F(SteeringMap, DriftsTowardsThePreferredColumnWhenNothingComes) {
    EXPECT_EQ(1, map.planMove(64, 80, 0.01f));
    EXPECT_EQ(-1, map.planMove(64, 40, 0.01f));
}

TEST_F(SteeringMap, DodgesAShotFallingOnItsColumnInTime) {
    // The shot reaches the tank's top row in 14 steps; dodging takes 4 columns.
    map.addPassingThreat(fallingShot(64, 40), 1.0f);
    const int move = map.planMove(64, 64, 0.0f);
    EXPECT_EQ(0.0f, map.getPlannedCost(move));
}

// The plan waits while it can afford to; these leave it no step to spare.
TEST_F(SteeringMap, StepsAsideAtOnceWhenAShotLeavesNoTimeToSpare) {
    // In the tank's top row at step 4; 4 columns to go.
    map.addPassingThreat(fallingShot(64, 50), 1.0f);
    const int move = map.planMove(64, 64, 0.0f);
    EXPECT_NE(0, move);
    EXPECT_EQ(0.0f, map.getPlannedCost(move));
    EXPECT_GT(map.getPlannedCost(0), 0.0f);
}

TEST_F(SteeringMap, LeavesABombsCellsBeforeItGoesOff) {
    // Centres 60 to 68 are under the bomb, which goes off at step 5: 5 moves to 59 or 69.
    map.addStandingThreat(5, qv::Box(qv::Position(63, 56), 3, 1), 3.0f);
    const int move = map.planMove(64, 64, 0.0f);
    EXPECT_NE(0, move);
    EXPECT_EQ(0.0f, map.getPlannedCost(move));
}

TEST_F(SteeringMap, TakesTheCheaperHitWhenItCannotDodgeBoth) {
    // A wall of shots across every column: a rocket (2) over the tank, gun shots (1) elsewhere.
    for (int column = firstColumn - 3; column <= lastColumn + 3; ++column) {
        map.addPassingThreat(fallingShot(column, 50), column >= 61 && column <= 67 ? 2.0f : 1.0f);
    }
    map.planMove(64, 64, 0.0f);
    EXPECT_GE(map.getPlannedCost(0), 2.0f);
    EXPECT_LT(map.getPlannedCost(-1), map.getPlannedCost(0));
}

TEST_F(SteeringMap, NeverPlansPastItsEdges) {
    map.addPassingThreat(fallingShot(lastColumn, 50), 5.0f);
    EXPECT_NE(1, map.planMove(lastColumn, lastColumn, 0.0f));
    map.reset(tankRow, tankBox);
    map.addPassingThreat(fallingShot(firstColumn, 50), 5.0f);
    EXPECT_NE(-1, map.planMove(firstColumn, firstColumn, 0.0f));
}

// The pilot's hands: what it states becomes the window events a person would make.
class PilotHands : public ::testing::Test {
protected:
    void SetUp() override {
        qv::GraphicsManager& graphics = qv::GraphicsManager::getInstance();
        graphics.setColumns(71);
        graphics.setRows(61);
        graphics.setWidthPixels(497);
        graphics.setHeightPixels(915);
    }

    std::vector<sf::Event> drain() {
        std::vector<sf::Event> events;
        sf::Event event;
        while (input.pollEvent(event)) {
            events.push_back(event);
        }
        return events;
    }

    PilotInput input;
};

TEST_F(PilotHands, AKeyHeldDownIsPressedOnceAndReleasedOnce) {
    input.setKeyDown(sf::Keyboard::D, true);
    input.setKeyDown(sf::Keyboard::D, true);
    std::vector<sf::Event> events = drain();
    ASSERT_EQ(1u, events.size());
    EXPECT_EQ(sf::Event::KeyPressed, events[0].type);
    EXPECT_TRUE(input.readHeldKeys()[sf::Keyboard::D]);

    input.setKeyDown(sf::Keyboard::D, false);
    events = drain();
    ASSERT_EQ(1u, events.size());
    EXPECT_EQ(sf::Event::KeyReleased, events[0].type);
    EXPECT_FALSE(input.readHeldKeys()[sf::Keyboard::D]);
}

TEST_F(PilotHands, PointingAtACellLandsOnThatCell) {
    const qv::Position corners[] = {{0, 0}, {70, 60}, {35, 30}, {1, 59}};
    for (const qv::Position cell : corners) {
        input.pointAt(cell);
        const std::vector<sf::Event> events = drain();
        ASSERT_EQ(1u, events.size());
        ASSERT_EQ(sf::Event::MouseMoved, events[0].type);
        EXPECT_EQ(cell, qv::InputManager::pixelToCell(events[0].mouseMove.x, events[0].mouseMove.y));
    }
    // Pointing at the same cell again moves nothing.
    input.pointAt(corners[3]);
    EXPECT_TRUE(drain().empty());
}

TEST_F(PilotHands, ReleasingAllLetsEveryKeyAndTheButtonUp) {
    input.setKeyDown(sf::Keyboard::A, true);
    input.setKeyDown(sf::Keyboard::Space, true);
    input.setButtonDown(true);
    drain();

    input.releaseAll();

    EXPECT_EQ(3u, drain().size());
    EXPECT_FALSE(input.readHeldKeys()[sf::Keyboard::A]);
    EXPECT_FALSE(input.readHeldKeys()[sf::Keyboard::Space]);
    EXPECT_FALSE(input.readPointer().buttons[sf::Mouse::Left]);
}

} // namespace
