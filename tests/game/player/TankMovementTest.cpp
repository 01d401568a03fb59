/*
 * Checks how far and how fast the tank moves, where it stops and what a refused move costs. Held
 * keys are broadcast before each step, and the tank acts on them only when its move countdown has
 * reached 0; the steps then count it down again. Since the countdown starts at 2, every expected
 * distance is shorter than the number of steps run.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include <qv/loop/InputManager.h>
#include <qv/world/EventKeyboard.h>
#include <qv/world/WorldManager.h>

#include "GameConstants.h"
#include "LogLines.h"
#include "Simulation.h"
#include "player/Tank.h"

namespace {

class TankMovementTest : public ::testing::Test {
protected:
    Simulation game;
    Tank* tank = new Tank;

    // Runs steps with keys held, reported before each step's step event as the input manager does.
    void hold(const std::vector<qv::Key>& keys, int steps) {
        // The order of the keys matters: the first that moves the tank uses up the countdown for
        // the ones after it.
        for (int i = 0; i < steps; ++i) {
            for (const qv::Key key : keys) {
                qv::InputManager::getInstance().broadcastEvent(qv::EventKeyboard(key, qv::KeyAction::held));
            }
            game.runSteps(1);
        }
    }

    qv::Box view() const { return qv::WorldManager::getInstance().getViewBox(); }
};

TEST_F(TankMovementTest, StartsNearTheBottomCentreOfTheView) {
    EXPECT_EQ(tank->getPosition(), qv::Position(view().corner.x + view().width / 2, view().height - 5));
    EXPECT_EQ(tank->getStartPosition(), tank->getPosition());
    EXPECT_EQ(tank->getMoveCountdown(), 2);
}

// The countdown starts at 2 and goes back to 2 after each vertical move. The row therefore changes
// in steps 3, 5 and 7 and rests in between.
TEST_F(TankMovementTest, VerticalMovesTakeTwoSteps) {
    std::vector<int> rows;
    for (int i = 0; i < 8; ++i) {
        hold({qv::Key::w}, 1);
        rows.push_back(tank->getPosition().y);
    }
    const int start = tank->getStartPosition().y;
    // Nothing moves in the first two steps.
    EXPECT_EQ(rows, (std::vector<int>{start, start, start - 1, start - 1, start - 2, start - 2, start - 3,
                                      start - 3}));
}

struct HoldCase {
    std::vector<qv::Key> keys; // in the input manager's order: A, D before S, W
    int columns;
    int rows;
};

// Prints the keys as numbers, which is what identifies a failed case.
std::ostream& operator<<(std::ostream& out, const HoldCase& c) {
    out << "keys";
    for (const qv::Key key : c.keys) {
        out << ' ' << static_cast<int>(key);
    }
    return out;
}

class TankHolding : public TankMovementTest, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(TankHolding, MovesAtItsSpeed) {
    const qv::Position start = tank->getPosition();
    hold(GetParam().keys, 12);
    EXPECT_EQ(tank->getPosition(), qv::Position(start.x + GetParam().columns, start.y + GetParam().rows));
}

// Over 12 steps, W moves the tank in steps 3, 5, 7, 9 and 11, which makes 5 rows. D moves it in
// each of steps 3 to 12, which makes 10 columns.
INSTANTIATE_TEST_SUITE_P(Keys, TankHolding,
                         ::testing::Values(HoldCase{{qv::Key::w}, 0, -5}, HoldCase{{qv::Key::d}, 10, 0},
                                           HoldCase{{qv::Key::a}, -10, 0},
                                           // A sideways move takes the countdown every step.
                                           HoldCase{{qv::Key::d, qv::Key::w}, 10, 0},
                                           HoldCase{{qv::Key::a, qv::Key::w}, -10, 0},
                                           // Already on the lowest row.
                                           HoldCase{{qv::Key::s}, 0, 0}));

// Each hold lasts longer than the way to the margin takes, so the tank ends up resting 5 cells
// from the edge.
TEST_F(TankMovementTest, StaysInsideTheViewMargins) {
    hold({qv::Key::d}, 100);
    EXPECT_EQ(tank->getPosition().x, view().corner.x + view().width - 5);
    hold({qv::Key::a}, 100);
    EXPECT_EQ(tank->getPosition().x, view().corner.x + 5);
    hold({qv::Key::w}, 200);
    EXPECT_EQ(tank->getPosition().y, 5);
    hold({qv::Key::s}, 200);
    EXPECT_EQ(tank->getPosition().y, view().height - 5);
}

// The sideways move would have room, so the tank staying put shows that the refused vertical move
// set the countdown back to 2.
TEST_F(TankMovementTest, RefusedMoveStillSpendsTheCountdown) {
    game.runSteps(2);
    ASSERT_EQ(tank->getMoveCountdown(), 0);
    // The bottom margin refuses the move.
    tank->moveVertical(+1);
    EXPECT_EQ(tank->getPosition(), tank->getStartPosition());
    EXPECT_EQ(tank->getMoveCountdown(), 2);
    tank->moveHorizontal(+1);
    EXPECT_EQ(tank->getPosition(), tank->getStartPosition());
}

// The wall stands in the first column right of the tank's box. Of the 5 steps, 2 go to the
// countdown and 3 are attempts to move, each costing the large rock's 4 health: 50 becomes 38.
TEST_F(TankMovementTest, BlockedByWhatItDrivesInto) {
    const qv::Box box = qv::worldBoxOf(tank);
    qv::Object* const wall = new qv::Object;
    wall->setTypeName(largeRockType);
    wall->setPosition(qv::Position(box.corner.x + box.width, tank->getPosition().y));
    hold({qv::Key::d}, 5);
    EXPECT_EQ(tank->getPosition(), tank->getStartPosition());
    EXPECT_EQ(tank->getHealth(), healthPerLife - 4 * 3);
}

TEST(TankWithoutSprite, WarnsAndStillDrives) {
    Simulation game(Simulation::GameData::skip);
    Tank* const tank = new Tank;
    EXPECT_TRUE(qvtest::LogLines::contains("Tank::Tank(): Warning! Sprite 'playertank' not found"));
    EXPECT_EQ(tank->getSprite(), nullptr);
    EXPECT_EQ(tank->getTypeName(), tankType);
    EXPECT_NE(tank->getReticle(), nullptr);
    // Four steps less the two of the countdown leave 2 columns, the same speed as with a sprite.
    for (int i = 0; i < 4; ++i) {
        qv::InputManager::getInstance().broadcastEvent(qv::EventKeyboard(qv::Key::d, qv::KeyAction::held));
        game.runSteps(1);
    }
    EXPECT_EQ(tank->getPosition().x, tank->getStartPosition().x + 2);
}

} // namespace
