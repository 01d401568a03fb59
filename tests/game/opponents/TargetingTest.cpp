/*
 * Tests the shared aiming and range helpers in Targeting, and the Countdown class. The fixture
 * puts two probe objects, a shooter and a target, into a running Simulation, and tests move them
 * to the edges of the firing range and of the view. The velocity calculation takes plain positions
 * and the countdown plain numbers, so their tests need no world.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <qv/world/WorldManager.h>

#include "Simulation.h"
#include "WorldFixture.h"
#include "kit/Countdown.h"
#include "kit/EnemyGunShot.h"
#include "opponents/Targeting.h"

namespace {

// A shooter and a target standing in the game's world (61 screen rows, view at column 29).
class TargetingTest : public ::testing::Test {
protected:
    Simulation game;
    // Both probes start on the same cell, so each test has to move at least one of them to get a
    // distance.
    qvtest::ProbeObject& shooter = *new qvtest::ProbeObject(qv::CollisionKind::intangible, {60, 10});
    qvtest::ProbeObject& target = *new qvtest::ProbeObject(qv::CollisionKind::intangible, {60, 10});

    void placeTargetRowsBelow(int rows) { target.setPosition({60, shooter.getPosition().y + rows}); }
};

TEST_F(TargetingTest, RangeIsThreeQuartersOfTheScreen) {
    // Three quarters of 61 rows is 45.75, and the fraction is dropped.
    EXPECT_EQ(Targeting::firingRange(), 45);
}

struct BandCase {
    int rowsBelow;
    // True for 1 to 44 rows below the shooter. The band looks downwards only, so a target on the
    // same row or above is outside it.
    bool inBand;
    // Ignores the direction: up to 44 rows above or below is within reach, and 45 is too far
    // either way.
    bool withinReach;
};

class FiringBand : public TargetingTest, public ::testing::WithParamInterface<BandCase> {};

TEST_P(FiringBand, Bounds) {
    placeTargetRowsBelow(GetParam().rowsBelow);
    EXPECT_EQ(Targeting::isInFiringBand(shooter, &target), GetParam().inBand);
    EXPECT_EQ(Targeting::isWithinReach(shooter, &target), GetParam().withinReach);
}

INSTANTIATE_TEST_SUITE_P(RowDistances, FiringBand,
                         ::testing::Values(BandCase{0, false, true}, BandCase{1, true, true},
                                           BandCase{44, true, true}, BandCase{45, false, false},
                                           BandCase{-1, false, true}, BandCase{-44, false, true},
                                           BandCase{-45, false, false}));

TEST_F(TargetingTest, NoTargetIsNeverInRange) {
    EXPECT_FALSE(Targeting::isInFiringBand(shooter, nullptr));
    EXPECT_FALSE(Targeting::isWithinReach(shooter, nullptr));
}

struct ScreenCase {
    qv::Position at;
    bool onScreen;
};

class OnScreen : public TargetingTest, public ::testing::WithParamInterface<ScreenCase> {};

// The probe's box is its own cell; the view covers columns 29..99 and rows 0..60.
TEST_P(OnScreen, BoxMustOverlapTheView) {
    shooter.setPosition(GetParam().at);
    EXPECT_EQ(Targeting::isOnScreen(shooter), GetParam().onScreen);
}

INSTANTIATE_TEST_SUITE_P(Cells, OnScreen,
                         ::testing::Values(ScreenCase{{29, 0}, true}, ScreenCase{{99, 60}, true},
                                           ScreenCase{{28, 10}, false}, ScreenCase{{100, 10}, false},
                                           ScreenCase{{60, -1}, false}, ScreenCase{{60, 61}, false}));

TEST_F(TargetingTest, WideShooterIsOnScreenWhileAnyCellIsIn) {
    // Seven columns wide, starting three left of the position. At column 27 it covers 24 to 30 and
    // overlaps the view from column 29; at 25 it covers 22 to 28 and just misses it.
    shooter.setBox(qv::Box({-3, 0}, 7, 1));
    shooter.setPosition({27, 10});
    EXPECT_TRUE(Targeting::isOnScreen(shooter));
    shooter.setPosition({25, 10});
    EXPECT_FALSE(Targeting::isOnScreen(shooter));
}

struct AimCase {
    qv::Position muzzle;
    qv::Position target;
    float speed;
    // Column difference times speed, divided by the signed row difference: (80 - 63) * 0.5 / 20 =
    // 0.425. With the target above, -4 / -20 gives +0.2, which points away from it.
    float velocityX;
};

class AimedShot : public ::testing::TestWithParam<AimCase> {};

TEST_P(AimedShot, PassesThroughTheTargetCell) {
    const AimCase& c = GetParam();
    EXPECT_FLOAT_EQ(Targeting::aimedVelocityX(c.muzzle, c.target, c.speed), c.velocityX);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AimedShot,
    ::testing::Values(AimCase{{58, 10}, {60, 30}, 1.0f, 0.1f},   // straight below the shooter, muzzle left
                      AimCase{{62, 10}, {60, 30}, 1.0f, -0.1f},  // muzzle right
                      AimCase{{63, 10}, {80, 30}, 0.5f, 0.425f}, // a rocket's slower descent
                      AimCase{{60, 10}, {60, 30}, 1.0f, 0.0f},   // muzzle over the target
                      AimCase{{64, 30}, {60, 10}, 1.0f, 0.2f})); // target above: the shot drifts away

// A target on the muzzle's own row would need an infinite sideways speed.
TEST(AimedShotOnOwnRow, FallsStraightDown) {
    // With a row difference of zero a plain division would give infinity for 10 columns to either
    // side and NaN for the same column, so all three are tried.
    for (const int dx : {-10, 0, 10}) {
        const float velocity = Targeting::aimedVelocityX({60, 20}, {60 + dx, 20}, 1.0f);
        EXPECT_TRUE(std::isfinite(velocity)) << dx;
        EXPECT_FLOAT_EQ(velocity, 0.0f) << dx;
    }
}

TEST_F(TargetingTest, AimResetsTheShotsSidewaysCountdown) {
    target.setPosition({70, 30});
    EnemyGunShot* const shot = new EnemyGunShot(60, 10);
    // Stands for a sideways move already partly counted down. Aiming sets it back to 1, so the new
    // velocity starts from a full countdown.
    shot->setCountdownX(0.3f);
    Targeting::aim(shot, target, 1.0f);
    // Ten columns over 20 rows at one row a step.
    EXPECT_FLOAT_EQ(shot->getVelocityX(), 0.5f);
    EXPECT_FLOAT_EQ(shot->getCountdownX(), 1.0f);
    EXPECT_FLOAT_EQ(shot->getVelocityY(), 1.0f);
}

TEST(CountdownTest, RunsDownToZeroAndStaysThere) {
    Countdown countdown(3);
    countdown.tick();
    countdown.tick();
    EXPECT_FALSE(countdown.hasRunOut());
    countdown.tick();
    EXPECT_TRUE(countdown.hasRunOut());
    // A tick after the end must not take the count below zero.
    countdown.tick();
    EXPECT_EQ(countdown.getRemaining(), 0);
    countdown.restart();
    EXPECT_EQ(countdown.getRemaining(), 3);
    // Sets the remaining count for one run only; the interval keeps the 3 from the constructor.
    countdown.restartAt(7);
    EXPECT_EQ(countdown.getRemaining(), 7);
    EXPECT_EQ(countdown.getInterval(), 3);
}

} // namespace
