/*
 * Checks the tank's gun, cannon and turret: how often they fire, where shots start and which way
 * they fly. Rates are measured by broadcasting a held button or key before each step and noting
 * the steps in which new shots appear; directions are checked by firing once at a chosen offset
 * and reading the velocities. The world's rows grow downwards, so a negative dy or vertical
 * velocity points up and angles run clockwise. Reloading is counted in steps, so a second shot
 * without a step in between is ignored.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include <qv/loop/InputManager.h>
#include <qv/world/EventCollision.h>
#include <qv/world/EventKeyboard.h>
#include <qv/world/EventMouse.h>
#include <qv/world/WorldManager.h>

#include "GameConstants.h"
#include "Simulation.h"
#include "WorldQueries.h"
#include "player/PowerUp.h"
#include "player/Reticle.h"
#include "player/Tank.h"

namespace {

using qvtest::objectsOfType;

// Lets expected positions be written relative to the tank, whose start depends on the size of the
// view.
qv::Position offset(qv::Position from, int dx, int dy) {
    return qv::Position(from.x + dx, from.y + dy);
}

class TankWeaponsTest : public ::testing::Test {
protected:
    Simulation game;
    Tank* tank = new Tank;

    // Calls the collision handler directly, so the weapon changes at once and no step is taken off
    // its timer.
    void pickUp(PowerUpKind kind) {
        PowerUp* const powerUp = new PowerUp(kind, 10, 10);
        tank->handleCollision(qv::EventCollision(powerUp, tank, powerUp->getPosition()));
    }

    // The steps (counted from 1) in which new objects of typeName appeared while the input event
    // was reported before every step.
    std::vector<int> stepsCreating(const std::string& typeName, const qv::Event& input, int steps) {
        std::vector<int> firing;
        // Created before the first step, the mark makes each look return just the objects that
        // have appeared since the one before. A shot still in flight is not counted twice.
        qvtest::CreationMark mark;
        for (int step = 1; step <= steps; ++step) {
            qv::InputManager::getInstance().broadcastEvent(input);
            game.runSteps(1);
            if (!mark.newObjects(typeName).empty()) {
                firing.push_back(step);
            }
        }
        return firing;
    }
};

// The first shot leaves at once and the gun then needs 3 steps, which gives 1, 4, 7 and 10. The
// right button fires like the left one.
TEST_F(TankWeaponsTest, HeldButtonFiresEveryThirdStep) {
    const qv::EventMouse held(qv::MouseAction::held, qv::MouseButton::right, qv::Position(5, 5));
    EXPECT_EQ(stepsCreating(playerGunShotType, held, 12), (std::vector<int>{1, 4, 7, 10}));
}

TEST_F(TankWeaponsTest, ClicksAndMovesDoNotFire) {
    for (const qv::MouseAction action : {qv::MouseAction::clicked, qv::MouseAction::moved}) {
        const qv::EventMouse event(action, qv::MouseButton::left, qv::Position(5, 5));
        EXPECT_TRUE(stepsCreating(playerGunShotType, event, 4).empty());
    }
}

TEST_F(TankWeaponsTest, GunAimsAtTheReticle) {
    Reticle* const reticle = tank->getReticle();
    // The event names cell (0, 0) but reaches only the tank, so the reticle stays 20 columns to
    // its left. A bullet flying straight left shows that the gun aims at the reticle and not at
    // the event's position.
    reticle->setPosition(offset(tank->getPosition(), -20, 0));
    tank->handleEvent(qv::EventMouse(qv::MouseAction::held, qv::MouseButton::left, qv::Position(0, 0)));
    const std::vector<qv::Object*> bullets = objectsOfType(playerGunShotType);
    ASSERT_EQ(bullets.size(), 1u);
    EXPECT_FLOAT_EQ(bullets[0]->getVelocityX(), -1.0f);
    EXPECT_FLOAT_EQ(bullets[0]->getVelocityY(), 0.0f);
}

struct CannonCase {
    bool rapid;
    std::vector<int> firingSteps;
};

// Tells the two cases apart in test names and failure messages.
std::ostream& operator<<(std::ostream& out, const CannonCase& c) {
    return out << (c.rapid ? "rapid cannon" : "plain cannon");
}

class TankCannonRate : public TankWeaponsTest, public ::testing::WithParamInterface<CannonCase> {};

// The cannon reloads in 60 steps, or 30 with the rapid cannon, so shots fall in steps 1, 61 and
// 121 or every 30 steps from 1. The 130 steps stay well within the 500 that a power-up lasts.
TEST_P(TankCannonRate, HeldSpaceFiresOnReload) {
    if (GetParam().rapid) {
        pickUp(PowerUpKind::rapidCannon);
    }
    const qv::EventKeyboard space(qv::Key::space, qv::KeyAction::held);
    EXPECT_EQ(stepsCreating(playerCannonShotType, space, 130), GetParam().firingSteps);
}

INSTANTIATE_TEST_SUITE_P(Reload, TankCannonRate,
                         ::testing::Values(CannonCase{false, {1, 61, 121}},
                                           CannonCase{true, {1, 31, 61, 91, 121}}));

TEST_F(TankWeaponsTest, CannonFiresStraightUpFromAboveTheTank) {
    tank->fireCannon();
    // The cooldown of 60 is already running, so this call adds no shell.
    tank->fireCannon();
    const std::vector<qv::Object*> shells = objectsOfType(playerCannonShotType);
    ASSERT_EQ(shells.size(), 1u);
    EXPECT_EQ(shells[0]->getPosition(), offset(tank->getPosition(), 0, -1));
    EXPECT_FLOAT_EQ(shells[0]->getVelocityX(), 0.0f);
    EXPECT_FLOAT_EQ(shells[0]->getVelocityY(), -2.0f);
    EXPECT_EQ(tank->getCannonCooldown(), 60);
}

// One shot creates three shells from the same cell, in the order straight, left, right. The
// diagonal ones climb 2 rows per step like the straight one and drift 1 column.
TEST_F(TankWeaponsTest, SpreadCannonAddsBothDiagonals) {
    pickUp(PowerUpKind::spreadCannon);
    tank->fireCannon();
    std::vector<float> sideways;
    for (const qv::Object* shell : objectsOfType(playerCannonShotType)) {
        EXPECT_EQ(shell->getPosition(), offset(tank->getPosition(), 0, -1));
        EXPECT_FLOAT_EQ(shell->getVelocityY(), -2.0f);
        sideways.push_back(shell->getVelocityX());
    }
    EXPECT_EQ(sideways, (std::vector<float>{0.0f, -1.0f, 1.0f}));
}

struct AngleCase {
    int dx;
    int dy;
    int angle;
};

std::ostream& operator<<(std::ostream& out, const AngleCase& c) {
    return out << "(" << c.dx << ", " << c.dy << ")";
}

class TankAimAngle : public ::testing::TestWithParam<AngleCase> {};

// The start cell is arbitrary, since only the difference between the two cells counts.
TEST_P(TankAimAngle, CountsDegreesClockwiseFromTheRight) {
    const qv::Position from(60, 30);
    EXPECT_EQ(Tank::aimAngle(from, offset(from, GetParam().dx, GetParam().dy)), GetParam().angle);
}

// The signed angle is truncated towards zero before negative values gain 360. (100, 44) lies at
// 23.7 degrees and gives 23. (30, -29) lies at -44.03, which becomes -44 and then 316; truncating
// after the addition would give 315.
INSTANTIATE_TEST_SUITE_P(Compass, TankAimAngle,
                         ::testing::Values(AngleCase{7, 0, 0}, AngleCase{5, 5, 45}, AngleCase{0, 3, 90},
                                           AngleCase{-5, 5, 135}, AngleCase{-4, 0, 180},
                                           AngleCase{-5, -5, 225}, AngleCase{0, -9, 270},
                                           AngleCase{5, -5, 315},
                                           // Truncated, not rounded.
                                           AngleCase{30, 29, 44}, AngleCase{100, 44, 23},
                                           AngleCase{100, 45, 24}, AngleCase{30, -29, 316}));

// A burst of the triple gun: the bullets' shared velocity and where the two extra ones start,
// relative to the tank.
struct BurstCase {
    const char* name;
    int dx;
    int dy;
    float velocityX;
    float velocityY;
    qv::Position flankA;
    qv::Position flankB;
};

// Shows the direction in words when a case fails.
std::ostream& operator<<(std::ostream& out, const BurstCase& c) {
    return out << c.name;
}

class TankGunSectors : public TankWeaponsTest, public ::testing::WithParamInterface<BurstCase> {};

// The velocity is the offset divided by its longer side, so the faster axis moves exactly one cell
// per step. An offset of (-10, 4) gives (-1, 0.4), and (3, -12) gives (0.25, -1).
TEST_P(TankGunSectors, AllBulletsFlyParallel) {
    const BurstCase& c = GetParam();
    pickUp(PowerUpKind::tripleGun);
    const qv::Position at = tank->getPosition();
    tank->fireGun(offset(at, c.dx, c.dy));

    // The order is part of the check: the aimed bullet comes first and the two extra ones follow.
    const std::vector<qv::Object*> bullets = objectsOfType(playerGunShotType);
    ASSERT_EQ(bullets.size(), 3u);
    EXPECT_EQ(bullets[0]->getPosition(), at);
    EXPECT_EQ(bullets[1]->getPosition(), offset(at, c.flankA.x, c.flankA.y));
    EXPECT_EQ(bullets[2]->getPosition(), offset(at, c.flankB.x, c.flankB.y));
    for (const qv::Object* bullet : bullets) {
        EXPECT_FLOAT_EQ(bullet->getVelocityX(), c.velocityX);
        EXPECT_FLOAT_EQ(bullet->getVelocityY(), c.velocityY);
    }
}

// The truncated angle selects the sector: down from 45, left from 135, up from 225, and right from
// 315 round to 44. Each lower bound belongs to the sector it opens, so (30, 29) at 44 is still
// right while (29, 30) at 45 is down. The extra bullets start on both sides of the line of fire, 3
// columns out for vertical sectors and 2 rows out for sideways ones.
INSTANTIATE_TEST_SUITE_P(
    Bursts, TankGunSectors,
    ::testing::Values(BurstCase{"down at a 45", 5, 5, 1.0f, 1.0f, {-3, -1}, {3, -1}},
                      BurstCase{"right at a 44", 30, 29, 1.0f, 29.0f / 30.0f, {-1, -2}, {-1, 2}},
                      BurstCase{"down steep", 29, 30, 29.0f / 30.0f, 1.0f, {-3, -1}, {3, -1}},
                      BurstCase{"straight down", 0, 8, 0.0f, 1.0f, {-3, -1}, {3, -1}},
                      BurstCase{"left", -10, 4, -1.0f, 0.4f, {1, -2}, {1, 2}},
                      BurstCase{"left at a 135", -10, 10, -1.0f, 1.0f, {1, -2}, {1, 2}},
                      BurstCase{"up at a 225", -10, -10, -1.0f, -1.0f, {-3, 1}, {3, 1}},
                      BurstCase{"up", 3, -12, 0.25f, -1.0f, {-3, 1}, {3, 1}},
                      BurstCase{"right at a 315", 10, -10, 1.0f, -1.0f, {-1, -2}, {-1, 2}},
                      // No direction at all: straight to the right rather than 0 / 0.
                      BurstCase{"own cell", 0, 0, 1.0f, 0.0f, {-1, -2}, {-1, 2}}));

TEST_F(TankWeaponsTest, PlainGunFiresOneBulletThenReloads) {
    tank->fireGun(offset(tank->getPosition(), 0, 0));
    // Aimed upwards on purpose: the one bullet found flies right, so it is the first shot that
    // counted and this one was refused by the cooldown.
    tank->fireGun(offset(tank->getPosition(), 0, -5));
    const std::vector<qv::Object*> bullets = objectsOfType(playerGunShotType);
    ASSERT_EQ(bullets.size(), 1u);
    EXPECT_FLOAT_EQ(bullets[0]->getVelocityX(), 1.0f);
    EXPECT_FLOAT_EQ(bullets[0]->getVelocityY(), 0.0f);
    EXPECT_EQ(tank->getGunCooldown(), 3);
}

// Aiming at the tank's own cell must still produce a moving bullet. At one column per step it is
// 10 columns to the right after 10 steps.
TEST_F(TankWeaponsTest, OwnCellBulletFliesRightAcrossTheWorld) {
    tank->fireGun(tank->getPosition());
    game.runSteps(10);
    const std::vector<qv::Object*> bullets = objectsOfType(playerGunShotType);
    ASSERT_EQ(bullets.size(), 1u);
    EXPECT_EQ(bullets[0]->getPosition(), offset(tank->getPosition(), 10, 0));
}

struct TurretCase {
    int dx;
    int dy;
    int frame;
};

std::ostream& operator<<(std::ostream& out, const TurretCase& c) {
    return out << "(" << c.dx << ", " << c.dy << ")";
}

// A fresh tank is not blinking, so turretFrame() depends on the reticle alone here.
class TankTurret : public TankWeaponsTest, public ::testing::WithParamInterface<TurretCase> {};

TEST_P(TankTurret, PointsAtTheReticle) {
    tank->getReticle()->setPosition(offset(tank->getPosition(), GetParam().dx, GetParam().dy));
    EXPECT_EQ(tank->turretFrame(), GetParam().frame);
    // Drawing picks the frame itself; without a window it simply draws nothing.
    tank->draw();
}

// Frames run clockwise from 0 for up, one for each 45 degrees. Between right and down-right the
// change falls between truncated angles 23 and 24, which (100, 44) and (100, 45) mark. With the
// reticle on the tank itself the turret points up, although the gun would fire to the right.
INSTANTIATE_TEST_SUITE_P(Directions, TankTurret,
                         ::testing::Values(TurretCase{0, -10, 0}, TurretCase{10, -10, 1},
                                           TurretCase{10, 0, 2}, TurretCase{10, 10, 3}, TurretCase{0, 10, 4},
                                           TurretCase{-10, 10, 5}, TurretCase{-10, 0, 6},
                                           TurretCase{-10, -10, 7}, TurretCase{0, 0, 0},
                                           TurretCase{100, 44, 2}, TurretCase{100, 45, 3}));

} // namespace
