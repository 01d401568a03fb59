/*
 * Plays the Tuvane boss through a running simulation and checks when it can be hurt, when its
 * soldier waves come and when its mortars are renewed. The fixture puts a tank and the boss into a
 * fresh world; the tests then mix counted steps, direct strikes and reads of the boss's slots and
 * countdowns. Arrival is the gate for both waves and mortars, so most tests bring the boss down
 * first. The step counts are exact: in several tests one step more or less changes the result.
 */
#include <gtest/gtest.h>

#include <vector>

#include <qv/world/WorldManager.h>

#include "BossPlay.h"
#include "GameConstants.h"
#include "Simulation.h"
#include "WorldQueries.h"
#include "bosses/Tuvane.h"
#include "events/EventFootSoldierDeath.h"
#include "opponents/FootSoldier.h"
#include "opponents/Mortar.h"
#include "player/Tank.h"

namespace {

using bossplay::strike;
using qvtest::countOfType;

class TuvaneTest : public ::testing::Test {
protected:
    // The simulation has to be up before the tank and the boss are created, so it is declared
    // first. The fixture never deletes those two itself.
    Simulation game;
    Tank* tank = new Tank;
    Tuvane* boss = new Tuvane(tank, 64, 0);

    // Waits out the first wave delay, then stops the boss: the wave comes out in that step.
    void arriveWithWave() {
        // These steps use up the wave countdown, which leaves arrival as the only condition still
        // open.
        game.runSteps(5);
        bossplay::bringDown(boss, Tuvane::arrivalRow, game);
    }

    void shootDownSoldiers(int count) {
        const SpawnSlots& soldiers = boss->getSoldiers();
        // Empty slots are skipped without using up count, so a call for 4 and a later call for 1
        // together clear a wave of five.
        for (int i = 0; i < soldiers.getCount() && count > 0; ++i) {
            if (qv::Object* const soldier = soldiers.at(i)) {
                strike(soldier, playerGunShotType);
                --count;
            }
        }
    }

    std::vector<qv::Position> mortarCells() const {
        std::vector<qv::Position> cells;
        for (const qv::Object* object : qv::WorldManager::getInstance().objects()) {
            if (object->getTypeName() == mortarType) {
                cells.push_back(object->getPosition());
            }
        }
        return cells;
    }
};

TEST_F(TuvaneTest, StaysHiddenWithoutSoldiersUntilItArrives) {
    // Forty steps are far more than the five-step wave delay, so only the missing arrival can be
    // holding the wave back.
    game.runSteps(40);
    EXPECT_FALSE(boss->hasArrived());
    EXPECT_FALSE(boss->isExposed());
    EXPECT_TRUE(boss->getSoldiers().areAllEmpty());
    EXPECT_EQ(countOfType(footSoldierType), 0);
}

TEST_F(TuvaneTest, SendsAStandingWaveOfFiveAndIsExposedOnArrival) {
    arriveWithWave();
    ASSERT_TRUE(boss->isExposed());
    const qv::Position at = boss->getPosition();
    // Listed in slot order, since entry i is compared with slot i. With the boss at column 64,
    // three soldiers stand fifteen rows below it at 64, 71 and 57, and two stand eighteen rows
    // below at 61 and 67.
    const qv::Position formation[] = {{at.x, at.y + 15},
                                      {at.x + 7, at.y + 15},
                                      {at.x - 7, at.y + 15},
                                      {at.x - 3, at.y + 18},
                                      {at.x + 3, at.y + 18}};
    for (int i = 0; i < Tuvane::waveSize; ++i) {
        const qv::Object* const soldier = boss->getSoldiers().at(i);
        ASSERT_NE(soldier, nullptr);
        EXPECT_EQ(soldier->getTypeName(), footSoldierType);
        EXPECT_EQ(soldier->getPosition(), formation[i]) << "soldier " << i;
        EXPECT_FLOAT_EQ(soldier->getVelocityY(), 0.0f);
    }
    EXPECT_EQ(countOfType(footSoldierType), 5);
}

// isHurtBy answers what the hits do (the autopilot asks it before firing).
TEST_F(TuvaneTest, ShellWhileHiddenCostsNothing) {
    EXPECT_FALSE(boss->isHurtBy(playerCannonShotType));
    strike(boss, playerCannonShotType);
    EXPECT_EQ(boss->getHitPoints(), 3);
}

TEST_F(TuvaneTest, OnlyTheFirstOfTwoShellsWhileExposedCounts) {
    arriveWithWave();
    EXPECT_TRUE(boss->isHurtBy(playerCannonShotType));
    // The first shell takes one of the three hit points and hides the boss at once, with no step
    // in between, so the second shell meets a hidden boss. The hit also sets the wave countdown to
    // 5.
    strike(boss, playerCannonShotType);
    EXPECT_FALSE(boss->isHurtBy(playerCannonShotType));
    strike(boss, playerCannonShotType);
    EXPECT_EQ(boss->getHitPoints(), 2);
    EXPECT_FALSE(boss->isExposed());
    EXPECT_EQ(boss->getWaveCountdown().getRemaining(), 5);
}

TEST_F(TuvaneTest, MachineGunAndTankDoNothing) {
    arriveWithWave();
    EXPECT_FALSE(boss->isHurtBy(playerGunShotType));
    EXPECT_FALSE(boss->isHurtBy(tankType));
    for (int i = 0; i < 10; ++i) {
        strike(boss, playerGunShotType);
        strike(boss, tankType);
    }
    EXPECT_EQ(boss->getHitPoints(), 3);
    EXPECT_TRUE(boss->isExposed());
}

TEST_F(TuvaneTest, OneLivingSoldierOfTheWaveKeepsItHidden) {
    arriveWithWave();
    strike(boss, playerCannonShotType);
    shootDownSoldiers(4);
    // Sixty steps outlast the countdown of 5, which leaves the one living soldier as the reason no
    // wave comes. Once it falls, a single step is enough to bring five new ones.
    game.runSteps(60);
    EXPECT_FALSE(boss->isExposed());
    EXPECT_EQ(countOfType(footSoldierType), 1);

    shootDownSoldiers(1);
    game.runSteps(1);
    EXPECT_TRUE(boss->isExposed());
    EXPECT_EQ(countOfType(footSoldierType), 5);
}

TEST_F(TuvaneTest, NextWaveWaitsFiveStepsAfterAHit) {
    arriveWithWave();
    strike(boss, playerCannonShotType);
    shootDownSoldiers(5);
    // Four of the five steps pass with the whole wave shot down and the boss still hidden; the
    // fifth brings the next wave.
    game.runSteps(4);
    EXPECT_FALSE(boss->isExposed());
    game.runSteps(1);
    EXPECT_TRUE(boss->isExposed());
}

TEST_F(TuvaneTest, ThirdHitSchedulesItsRemoval) {
    bossplay::defeat(boss, game);
    // No step has removed the boss yet, so its hit points can still be read.
    EXPECT_EQ(boss->getHitPoints(), 0);
    EXPECT_TRUE(qv::WorldManager::getInstance().isScheduledForDeletion(boss));
}

TEST_F(TuvaneTest, FirstMortarsComeOneHundredEightyStepsAfterCreationInTheViewsTopCorners) {
    game.runSteps(10);
    bossplay::bringDown(boss, Tuvane::arrivalRow, game);
    // Ten steps, one for the arrival and these 168 make 179. The next is the 180th, which places
    // the mortars and winds the countdown back to 180.
    game.runSteps(168);
    EXPECT_TRUE(mortarCells().empty());
    game.runSteps(1);
    const std::vector<qv::Position> expected = {{34, 5}, {95, 5}};
    EXPECT_EQ(mortarCells(), expected);
    EXPECT_EQ(boss->getMortarCountdown().getRemaining(), 180);
}

TEST_F(TuvaneTest, ArrivingLateBringsTheFirstMortarsAtOnce) {
    // The 180-step countdown runs out while the boss is still on its way, yet nothing is placed
    // before it arrives.
    game.runSteps(200);
    EXPECT_TRUE(mortarCells().empty());
    bossplay::bringDown(boss, Tuvane::arrivalRow, game);
    EXPECT_EQ(mortarCells().size(), 2u);
}

TEST_F(TuvaneTest, MortarsAreRenewedEveryOneHundredEightySteps) {
    game.runSteps(200);
    bossplay::bringDown(boss, Tuvane::arrivalRow, game);
    qv::Object* const silenced = boss->getMortars().at(0);
    qv::Object* const wrecked = boss->getMortars().at(1);
    // Gunfire takes the crew but leaves the mortar in slot 0, while a shell empties slot 1 at
    // once, before another step is run.
    strike(silenced, playerGunShotType);
    ASSERT_FALSE(static_cast<Mortar*>(silenced)->isManned());
    strike(wrecked, playerCannonShotType);
    EXPECT_EQ(boss->getMortars().at(0), silenced);
    EXPECT_TRUE(boss->getMortars().isEmpty(1));

    game.runSteps(180);
    // The crewless mortar still held a slot and is replaced; the wrecked one's slot is filled again.
    const qv::WorldManager& world = qv::WorldManager::getInstance();
    // The old mortar has left the world, so from here on its pointer is only compared.
    EXPECT_FALSE(world.objects().contains(silenced));
    ASSERT_FALSE(boss->getMortars().isEmpty(0));
    ASSERT_FALSE(boss->getMortars().isEmpty(1));
    EXPECT_NE(boss->getMortars().at(0), silenced);
    EXPECT_EQ(mortarCells().size(), 2u);
}

} // namespace
