/*
 * Tests how an obstacle's hit points wear down: a counted hit costs one point and opens a window
 * of six steps in which further hits are ignored. The first tests drive a HitWindow by hand with
 * registerHit() and step(). The later ones put a small rock into a running simulation and deliver
 * collision events between loop steps, to show that the same timing holds there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <qv/world/EventCollision.h>
#include <qv/world/WorldManager.h>

#include "GameConstants.h"
#include "Simulation.h"
#include "WorldFixture.h"
#include "terrain/HitWindow.h"
#include "terrain/SmallRock.h"

namespace {

TEST(HitWindow, CountedHitCostsOnePointAndOpensTheWindow) {
    HitWindow window(5);
    EXPECT_TRUE(window.registerHit());
    EXPECT_EQ(window.getHitPoints(), 4);
    EXPECT_TRUE(window.isOpen());
    EXPECT_EQ(window.getCountdown(), HitWindow::defaultDuration);
    EXPECT_FALSE(window.registerHit());
    EXPECT_EQ(window.getHitPoints(), 4);
}

// The window is still open after five steps, so a hit there is refused; after the sixth the next
// hit counts and takes the points from 4 to 3.
TEST(HitWindow, ClosesOnTheSixthStepAfterTheHit) {
    HitWindow window(5);
    window.registerHit();
    for (int step = 1; step <= 5; ++step) {
        window.step();
        EXPECT_TRUE(window.isOpen()) << "step " << step;
        EXPECT_FALSE(window.registerHit()) << "step " << step;
    }
    window.step();
    EXPECT_FALSE(window.isOpen());
    EXPECT_EQ(window.getCountdown(), 0);
    EXPECT_TRUE(window.registerHit());
    EXPECT_EQ(window.getHitPoints(), 3);
}

TEST(HitWindow, HitFrameIsTakenOncePerWindow) {
    HitWindow window(5);
    EXPECT_FALSE(window.takeHitFrame());
    window.registerHit();
    EXPECT_TRUE(window.takeHitFrame());
    EXPECT_FALSE(window.takeHitFrame());
    // Six steps close the first window; a hit before that would not count and would bring no new
    // frame.
    for (int step = 0; step < 6; ++step) {
        window.step();
    }
    window.registerHit();
    EXPECT_TRUE(window.takeHitFrame());
}

TEST(HitWindow, WornOutBelowOnePoint) {
    HitWindow window(1);
    EXPECT_FALSE(window.isWornOut());
    window.registerHit();
    EXPECT_TRUE(window.isWornOut());
}

// A small rock in the game's world, hit by machine-gun bullets between real loop steps.
class RockUnderFire : public ::testing::Test {
protected:
    RockUnderFire() {
        // Rocks act on the step event without subscribing; something must open it.
        ticker.subscribe(qv::stepEventType);
        bullet.setTypeName(playerGunShotType);
    }

    void hit() { rock->handleEvent(qv::EventCollision(&bullet, rock, rock->getPosition())); }
    bool isScheduled() const { return qv::WorldManager::getInstance().isScheduledForDeletion(rock); }

    // Members are built in this order, so the simulation is up before the objects below are
    // created.
    Simulation game;
    qvtest::ProbeObject& ticker = *new qvtest::ProbeObject(qv::CollisionKind::intangible);
    qvtest::ProbeObject& bullet = *new qvtest::ProbeObject(qv::CollisionKind::intangible, {60, 30});
    SmallRock* rock = new SmallRock(60, 30);
};

// The first hit counts, and the other five come one to five steps later, inside its window: 5
// becomes 4 and stays there.
TEST_F(RockUnderFire, SixHitsInSixStepsCostOnePoint) {
    for (int i = 0; i < 6; ++i) {
        hit();
        game.runSteps(1);
    }
    EXPECT_EQ(rock->getHitWindow().getHitPoints(), 4);
    EXPECT_FALSE(isScheduled());
}

TEST_F(RockUnderFire, OneHitEverySixStepsBreaksItOnTheFifth) {
    for (int i = 1; i <= 4; ++i) {
        hit();
        EXPECT_EQ(rock->getHitWindow().getHitPoints(), 5 - i);
        game.runSteps(6);
    }
    EXPECT_FALSE(isScheduled());
    // The fifth hit takes the last point and must schedule the deletion within the event, with no
    // step in between.
    hit();
    EXPECT_TRUE(isScheduled());
}

// Hits fall at steps 0, 5, 10 and 15. The one at 0 counts, 5 is inside its window, 10 counts again
// and 15 is swallowed: 5 points become 3.
TEST_F(RockUnderFire, OneHitEveryFiveStepsIsSwallowedEveryOtherTime) {
    for (int i = 0; i < 4; ++i) {
        hit();
        game.runSteps(5);
    }
    EXPECT_EQ(rock->getHitWindow().getHitPoints(), 3);
}

TEST_F(RockUnderFire, DrawingShowsTheHitFrameOnce) {
    hit();
    EXPECT_FALSE(rock->getHitWindow().isHitFrameShown());
    // The rock lies in the view, so the loop step draws it.
    game.runSteps(1);
    EXPECT_TRUE(rock->getHitWindow().isHitFrameShown());
    // With the step above this makes six, so the window is closed and the next hit opens a new one
    // whose frame has not been drawn.
    game.runSteps(5);
    hit();
    EXPECT_FALSE(rock->getHitWindow().isHitFrameShown());
}

} // namespace
