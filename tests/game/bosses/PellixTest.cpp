/*
 * Follows the Pellix boss from its shielded descent to its end, by striking it or its four power
 * cells and stepping the game. The shield needs two things to drop, the boss's arrival and the
 * loss of all cells, and the tests reach them in both orders. A destroyed cell leaves its slot at
 * once, while the shield changes only on a later step, so some tests step once more before
 * checking. The Score object in the fixture shows which endings of a cell earn points.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <qv/world/EventView.h>
#include <qv/world/WorldManager.h>

#include "BossPlay.h"
#include "GameConstants.h"
#include "Simulation.h"
#include "WorldQueries.h"
#include "bosses/Pellix.h"
#include "bosses/PellixPowerCell.h"
#include "hud/Score.h"

namespace {

using bossplay::strike;
using qvtest::countOfType;

class PellixTest : public ::testing::Test {
protected:
    Simulation game;
    Score* score = new Score;
    Pellix* boss = new Pellix(64, 0);

    // Gives null once the cell is destroyed or has left the world, so a test that needs the object
    // afterwards keeps its own pointer.
    qv::Object* cell(int i) const { return boss->getCells().at(i); }

    // One shell destroys a cell outright. The slot must still be filled when this is called.
    void shellCell(int i) { strike(cell(i), playerCannonShotType); }
};

TEST_F(PellixTest, BringsFourDriftingCellsBelowItPlacedByTheView) {
    // Measured from the boss's column 64, the cells stand at -30, -19, +20 and +31, the outer two
    // five rows lower than the inner two.
    const qv::Position expected[Pellix::cellCount] = {{34, 25}, {45, 20}, {84, 20}, {95, 25}};
    for (int i = 0; i < Pellix::cellCount; ++i) {
        ASSERT_NE(cell(i), nullptr);
        EXPECT_EQ(cell(i)->getTypeName(), pellixPowerCellType);
        EXPECT_EQ(cell(i)->getPosition(), expected[i]) << "cell " << i;
        EXPECT_FLOAT_EQ(cell(i)->getVelocityY(), 0.2f);
        EXPECT_EQ(cell(i)->getCollisionKind(), qv::CollisionKind::blocking);
    }
    EXPECT_TRUE(boss->isShielded());
    EXPECT_EQ(boss->getCollisionKind(), qv::CollisionKind::passable);
}

TEST_F(PellixTest, ArrivalStopsTheBossAndItsRemainingCells) {
    // Leaves a gap among the slots, so stopping the cells on arrival has to cope with an empty
    // one. The loop below skips it for the same reason.
    shellCell(1);
    boss->setVelocityY(0.2f);
    bossplay::bringDown(boss, Pellix::arrivalRow, game);
    EXPECT_TRUE(boss->hasArrived());
    for (int i : {0, 2, 3}) {
        EXPECT_FLOAT_EQ(cell(i)->getVelocityY(), 0.0f) << "cell " << i;
    }
}

TEST_F(PellixTest, ShieldedItIgnoresEveryHit) {
    bossplay::bringDown(boss, Pellix::arrivalRow, game);
    // isHurtBy answers what the hits do (the autopilot asks it before firing).
    EXPECT_FALSE(boss->isHurtBy(playerCannonShotType));
    EXPECT_FALSE(boss->isHurtBy(playerGunShotType));
    // Without the shield these hits would cost 30 * 5 + 30 = 180 hit points, more than the boss
    // has.
    for (int i = 0; i < 30; ++i) {
        strike(boss, playerCannonShotType);
        strike(boss, playerGunShotType);
    }
    EXPECT_EQ(boss->getHitPoints(), 100);
}

TEST_F(PellixTest, ShieldDropsWhenTheLastCellGoesAfterArrival) {
    bossplay::bringDown(boss, Pellix::arrivalRow, game);
    for (int i = 0; i < 3; ++i) {
        shellCell(i);
    }
    game.runSteps(20);
    EXPECT_TRUE(boss->isShielded());
    // The slot empties with the hit itself; the shield goes only when the boss takes its next
    // step.
    shellCell(3);
    EXPECT_EQ(cell(3), nullptr);
    game.runSteps(1);
    EXPECT_FALSE(boss->isShielded());
}

TEST_F(PellixTest, CellsLostBeforeArrivalDropTheShieldOnTheArrivalStep) {
    for (int i = 0; i < Pellix::cellCount; ++i) {
        shellCell(i);
    }
    // Without any cells the shield still holds, because the boss has not arrived yet.
    game.runSteps(20);
    EXPECT_TRUE(boss->isShielded());
    bossplay::bringDown(boss, Pellix::arrivalRow, game);
    EXPECT_FALSE(boss->isShielded());
}

TEST_F(PellixTest, UnshieldedABulletCostsOneAndAShellFive) {
    for (int i = 0; i < Pellix::cellCount; ++i) {
        shellCell(i);
    }
    bossplay::bringDown(boss, Pellix::arrivalRow, game);
    EXPECT_TRUE(boss->isHurtBy(playerGunShotType));
    EXPECT_TRUE(boss->isHurtBy(playerCannonShotType));
    EXPECT_FALSE(boss->isHurtBy(tankType));
    strike(boss, playerGunShotType);
    EXPECT_EQ(boss->getHitPoints(), 99);
    strike(boss, playerCannonShotType);
    EXPECT_EQ(boss->getHitPoints(), 94);
    strike(boss, tankType);
    EXPECT_EQ(boss->getHitPoints(), 94);
    // From 94 hit points, 18 shells take 90 and leave 4. The next shell costs more than is left
    // and must still end the boss.
    for (int i = 0; i < 18; ++i) {
        strike(boss, playerCannonShotType);
    }
    EXPECT_FALSE(qv::WorldManager::getInstance().isScheduledForDeletion(boss));
    strike(boss, playerCannonShotType);
    EXPECT_TRUE(qv::WorldManager::getInstance().isScheduledForDeletion(boss));
}

TEST_F(PellixTest, ADestroyedCellExplodesScoresThreeAndIsForgotten) {
    // Kept because the slot is null after the hit, while the cell itself is only scheduled for
    // deletion and stays valid until a later step.
    PellixPowerCell* const target = static_cast<PellixPowerCell*>(cell(2));
    const int explosions = countOfType(smallExplosionType);
    shellCell(2);
    EXPECT_EQ(score->getValue(), 3);
    EXPECT_EQ(countOfType(smallExplosionType), explosions + 1);
    EXPECT_TRUE(qv::WorldManager::getInstance().isScheduledForDeletion(target));
    EXPECT_EQ(cell(2), nullptr);
}

TEST_F(PellixTest, CellWearsDownOneHitPointPerHitWindow) {
    PellixPowerCell* const target = static_cast<PellixPowerCell*>(cell(0));
    // Holds the cell in place: over the 54 steps below it would otherwise drift about 11 rows
    // down.
    target->setVelocityY(0.0f);
    // A burst in six consecutive steps counts once.
    for (int i = 0; i < 6; ++i) {
        strike(target, playerGunShotType);
        game.runSteps(1);
    }
    EXPECT_EQ(target->getHitWindow().getHitPoints(), 9);
    // One counted hit per window: the tenth destroys it.
    for (int i = 0; i < 8; ++i) {
        strike(target, playerGunShotType);
        game.runSteps(6);
    }
    EXPECT_EQ(cell(0), target);
    strike(target, playerGunShotType);
    EXPECT_EQ(cell(0), nullptr);
    EXPECT_EQ(score->getValue(), 3);
}

TEST_F(PellixTest, TheTankDoesNotDestroyACell) {
    strike(cell(0), tankType);
    EXPECT_NE(cell(0), nullptr);
    EXPECT_EQ(score->getValue(), 0);
}

TEST_F(PellixTest, ACellDriftingOutOfTheWorldIsForgottenAndRemoved) {
    PellixPowerCell* const target = static_cast<PellixPowerCell*>(cell(3));
    const qv::Box bounds = qv::WorldManager::getInstance().getWorldBounds();
    // Puts the cell on the row equal to the world's height, so the next step finds it outside.
    target->setPosition(qv::Position(target->getPosition().x, bounds.height));
    target->setVelocityY(1.0f);
    game.runSteps(1);
    EXPECT_EQ(cell(3), nullptr);
    EXPECT_EQ(score->getValue(), 0);
    // The first step empties the slot without any points; the cell itself leaves the world only in
    // this second one.
    game.runSteps(1);
    EXPECT_FALSE(qv::WorldManager::getInstance().objects().contains(target));
}

} // namespace
