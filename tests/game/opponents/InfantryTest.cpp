/*
 * Tests the two kinds of infantry, from their looks and firing rhythm to their aim, their deaths
 * and their exit from the world. InfantryFixture supplies the running game, the player's tank, the
 * score and records of sounds and reported deaths. Firing tests place a soldier and the tank, run
 * exactly one countdown interval and count the shots in the world. Death and exit tests deliver a
 * single event and then look at the deletion schedule, score and reports. Where the foot soldier's
 * interval matters, it is read from the soldier, since it is drawn at random on creation.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include <qv/resources/ResourceManager.h>
#include <qv/world/EventCollision.h>
#include <qv/world/EventOut.h>
#include <qv/world/WorldManager.h>

#include "BattlefieldFixture.h"
#include "GameConstants.h"
#include "LogLines.h"
#include "Simulation.h"
#include "WorldFixture.h"
#include "WorldQueries.h"
#include "events/EventFootSoldierDeath.h"
#include "hud/Score.h"
#include "kit/SoundCue.h"
#include "opponents/FootSoldier.h"
#include "opponents/RocketSoldier.h"
#include "player/Tank.h"

namespace {

using qvtest::countOfType;
using qvtest::objectsOfType;

// The fire interval a foot soldier drew when it was created.
int drawnInterval(const FootSoldier* soldier) {
    return soldier->getFireCountdown().getInterval();
}

using InfantryFixture = qvtest::BattlefieldFixture;

// Over many seeded soldiers, every interval from 15 to 19 comes up about equally often, and
// nothing else does.
TEST_F(InfantryFixture, FootSoldierDrawsAnIntervalOfFifteenToNineteen) {
    constexpr int soldiers = 500;
    std::map<int, int> drawn;
    for (unsigned seed = 1; seed <= soldiers; ++seed) {
        // A fixed seed for each soldier makes the draws repeatable, so the bounds below do not
        // pass or fail by chance from run to run.
        std::srand(seed);
        const FootSoldier* const soldier = new FootSoldier(&tank, 64, 20);
        // A new soldier starts with a full countdown and so cannot fire on his first step.
        EXPECT_EQ(soldier->getFireCountdown().getRemaining(), drawnInterval(soldier));
        ++drawn[drawnInterval(soldier)];
    }
    ASSERT_EQ(drawn.size(), 5u);
    EXPECT_EQ(drawn.begin()->first, 15);
    EXPECT_EQ(drawn.rbegin()->first, 19);
    for (const auto& [interval, count] : drawn) {
        // An even spread gives 500 / 5 = 100 soldiers for each interval. In integer arithmetic the
        // bounds are 66 and 133, so 67 to 132 pass.
        EXPECT_GT(count, soldiers / 5 * 2 / 3) << interval;
        EXPECT_LT(count, soldiers / 5 * 4 / 3) << interval;
    }
}

TEST_F(InfantryFixture, SoldiersLookTheirPart) {
    const FootSoldier* const foot = new FootSoldier(&tank, 50, 20);
    const RocketSoldier* const rocket = new RocketSoldier(&tank, 70, 20);
    const qv::ResourceManager& resources = qv::ResourceManager::getInstance();
    EXPECT_EQ(foot->getTypeName(), footSoldierType);
    EXPECT_EQ(rocket->getTypeName(), rocketSoldierType);
    EXPECT_EQ(foot->getSprite(), resources.findSprite("footsoldier"));
    EXPECT_EQ(rocket->getSprite(), resources.findSprite("rocketsoldier"));
    // The casts give both pointers one common type, which the initializer list needs to loop over
    // two different classes.
    for (const qv::Object* soldier :
         {static_cast<const qv::Object*>(foot), static_cast<const qv::Object*>(rocket)}) {
        EXPECT_NE(soldier->getSprite(), nullptr);
        EXPECT_EQ(soldier->getFrameDelay(), 0);
        EXPECT_EQ(soldier->getCollisionKind(), qv::CollisionKind::passable);
        EXPECT_EQ(soldier->getSubscriptionCount(), 2);
    }
    // Unlike the foot soldier's drawn interval, this one is fixed, so the rocket tests can run 60
    // steps without reading it first.
    EXPECT_EQ(rocket->getFireCountdown().getInterval(), 60);
    EXPECT_TRUE(rocket->isLoaded());
}

TEST_F(InfantryFixture, FootSoldierFiresEveryIntervalWhileTheTankIsInTheBand) {
    std::srand(7);
    const int interval = drawnInterval(new FootSoldier(&tank, 64, 20));
    // Stopping one step short pins the shot to the exact step. With an interval of 15, the shots
    // would come on steps 15 and 30.
    game.runSteps(interval - 1);
    EXPECT_EQ(countOfType(enemyGunShotType), 0);
    game.runSteps(1);
    EXPECT_EQ(countOfType(enemyGunShotType), 1);
    game.runSteps(interval - 1);
    EXPECT_EQ(countOfType(enemyGunShotType), 1);
    game.runSteps(1);
    EXPECT_EQ(countOfType(enemyGunShotType), 2);
    // Two shots have left by now, and neither may have started a sound.
    EXPECT_TRUE(played().empty());
}

struct BandCase {
    // The soldier fires with the tank 1 to 44 rows below him; on his own row, above him or 45 rows
    // below, he holds his fire.
    int rowsBelow;
    bool fires;
};

std::ostream& operator<<(std::ostream& out, const BandCase& c) {
    return out << c.rowsBelow << " rows below";
}

class SoldierFiringBand : public InfantryFixture, public ::testing::WithParamInterface<BandCase> {};

TEST_P(SoldierFiringBand, FootSoldier) {
    std::srand(3);
    const int interval = drawnInterval(new FootSoldier(&tank, 64, 10));
    // The column stays the same in all cases, so the row distance alone decides the outcome.
    tank.setPosition({70, 10 + GetParam().rowsBelow});
    game.runSteps(interval);
    EXPECT_EQ(countOfType(enemyGunShotType), GetParam().fires ? 1 : 0);
}

TEST_P(SoldierFiringBand, RocketSoldier) {
    const RocketSoldier* const soldier = new RocketSoldier(&tank, 64, 10);
    tank.setPosition({70, 10 + GetParam().rowsBelow});
    game.runSteps(60);
    EXPECT_EQ(countOfType(enemyRocketShotType), GetParam().fires ? 1 : 0);
    // The launcher empties only together with a shot; a countdown that runs out while the tank is
    // outside the band leaves the rocket in place.
    EXPECT_EQ(soldier->isLoaded(), !GetParam().fires);
}

INSTANTIATE_TEST_SUITE_P(RowDistances, SoldierFiringBand,
                         ::testing::Values(BandCase{-5, false}, BandCase{0, false}, BandCase{1, true},
                                           BandCase{44, true}, BandCase{45, false}));

TEST_F(InfantryFixture, SoldierOffScreenRestartsItsCountdownWithoutFiring) {
    std::srand(11);
    FootSoldier* const soldier = new FootSoldier(&tank, 10, 20); // left of the view
    const int interval = drawnInterval(soldier);
    game.runSteps(interval);
    EXPECT_EQ(countOfType(enemyGunShotType), 0);
    // The countdown starts again instead of resting at zero. Otherwise the soldier would shoot at
    // once on entering the view, rather than after the full interval checked next.
    EXPECT_EQ(soldier->getFireCountdown().getRemaining(), interval);
    soldier->setPosition({64, 20});
    game.runSteps(interval - 1);
    EXPECT_EQ(countOfType(enemyGunShotType), 0);
    game.runSteps(1);
    EXPECT_EQ(countOfType(enemyGunShotType), 1);
}

struct AimCase {
    int targetColumn;
    // The shot leaves two columns to the side of the soldier, at 62 or 66. A tank in his own
    // column, 64, counts as being on the left.
    int shotColumn;
    // Columns from the shot to the tank, divided by the 20 rows between them: (64 - 62) / 20 =
    // 0.1, (74 - 66) / 20 = 0.4 and (50 - 62) / 20 = -0.6.
    float velocityX;
};

std::ostream& operator<<(std::ostream& out, const AimCase& c) {
    return out << "target column " << c.targetColumn;
}

class FootSoldierAim : public InfantryFixture, public ::testing::WithParamInterface<AimCase> {};

// The soldier stands at (64, 20) and the tank 20 rows below.
TEST_P(FootSoldierAim, ShotLeavesOnTheTanksSideAimedAtItsCell) {
    std::srand(5);
    const int interval = drawnInterval(new FootSoldier(&tank, 64, 20));
    tank.setPosition({GetParam().targetColumn, 40});
    game.runSteps(interval);
    const std::vector<qv::Object*> shots = objectsOfType(enemyGunShotType);
    // Asserted, because the lines below index the first element.
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0]->getPosition().x, GetParam().shotColumn);
    EXPECT_FLOAT_EQ(shots[0]->getVelocityX(), GetParam().velocityX);
    EXPECT_FLOAT_EQ(shots[0]->getVelocityY(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Targets, FootSoldierAim,
                         ::testing::Values(AimCase{64, 62,
                                                   0.1f}, // straight below: from the left, drifting right
                                           AimCase{74, 66, 0.4f},    // to the right
                                           AimCase{50, 62, -0.6f})); // to the left

TEST_F(InfantryFixture, RocketSoldierShowsItsLauncherEmptyForFortyOneSteps) {
    RocketSoldier* const soldier = new RocketSoldier(&tank, 64, 10);
    // Far enough below that the first rocket is still in flight when the second leaves.
    tank.setPosition({64, 54});
    // The whole timeline is counted from creation: the first rocket on step 60, an empty launcher
    // through step 100, loaded again on step 101 and the second rocket on step 120.
    game.runSteps(60);
    const std::vector<qv::Object*> rockets = objectsOfType(enemyRocketShotType);
    ASSERT_EQ(rockets.size(), 1u);
    EXPECT_EQ(rockets[0]->getPosition().x, 61);
    // The rocket starts three columns left of the tank and 44 rows above it, descending half a row
    // a step. It needs 88 steps to get there, so it is still flying when the second one leaves 60
    // steps later.
    EXPECT_FLOAT_EQ(rockets[0]->getVelocityX(), 0.5f * 3 / 44);
    EXPECT_FALSE(soldier->isLoaded());
    game.runSteps(40);
    EXPECT_FALSE(soldier->isLoaded());
    game.runSteps(1);
    EXPECT_TRUE(soldier->isLoaded());
    game.runSteps(18);
    EXPECT_EQ(countOfType(enemyRocketShotType), 1);
    game.runSteps(1);
    EXPECT_EQ(countOfType(enemyRocketShotType), 2);
}

struct FrameCase {
    int targetColumn;
    bool fired;
    // 0 when the tank is to the right, 1 when it is to the left or in the same column.
    int footFrame;
    // Facing right adds 2 and an empty launcher adds 1, so right and fired gives 3. In the same
    // column the rocket soldier faces right, while the foot soldier faces left.
    int rocketFrame;
};

std::ostream& operator<<(std::ostream& out, const FrameCase& c) {
    return out << "target column " << c.targetColumn << (c.fired ? ", fired" : "");
}

class SoldierFrames : public InfantryFixture, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(SoldierFrames, FaceTheTankAndShowTheRocket) {
    const FrameCase& c = GetParam();
    const FootSoldier* const foot = new FootSoldier(&tank, 64, 10);
    const RocketSoldier* const rocket = new RocketSoldier(&tank, 64, 10);
    tank.setPosition({c.targetColumn, 40});
    if (c.fired) {
        game.runSteps(60);
        // The expected frames of the fired cases assume an empty launcher, so the test stops here
        // if no rocket has left.
        ASSERT_FALSE(rocket->isLoaded());
    }
    EXPECT_EQ(foot->currentFrame(), c.footFrame);
    EXPECT_EQ(rocket->currentFrame(), c.rocketFrame);
}

INSTANTIATE_TEST_SUITE_P(Targets, SoldierFrames,
                         ::testing::Values(FrameCase{70, false, 0, 2}, FrameCase{64, false, 1, 2},
                                           FrameCase{50, false, 1, 0}, FrameCase{70, true, 0, 3},
                                           FrameCase{64, true, 1, 3}, FrameCase{50, true, 1, 1}));

enum class Soldier { foot, rocket };

// Returns the common base class, so that one test body can serve both kinds of soldier.
qv::Object* makeSoldier(Soldier soldier, Tank* tank, int x, int y) {
    if (soldier == Soldier::foot) {
        return new FootSoldier(tank, x, y);
    }
    return new RocketSoldier(tank, x, y);
}

struct DeathCase {
    Soldier soldier;
    const char* hitBy;
    bool dies;
    // 5 points for a foot soldier and 10 for a rocket soldier, whichever of the player's weapons
    // or the tank itself hits. Enemy shots score nothing and do no harm.
    int score;
    // Foot soldiers announce their death; rocket soldiers die without a report, hence 0 in their
    // rows even when they are killed.
    int deathReports;
};

std::ostream& operator<<(std::ostream& out, const DeathCase& c) {
    return out << (c.soldier == Soldier::foot ? footSoldierType : rocketSoldierType) << " hit by " << c.hitBy;
}

class SoldierDeath : public InfantryFixture, public ::testing::WithParamInterface<DeathCase> {};

TEST_P(SoldierDeath, OneHitOfThePlayersKills) {
    const DeathCase& c = GetParam();
    qv::Object* const soldier = makeSoldier(c.soldier, &tank, 64, 20);
    collide(soldier, c.hitBy);
    // The soldier is only scheduled here and no step has run, so his pointer can still be compared
    // with the reported one.
    EXPECT_EQ(isScheduled(soldier), c.dies);
    EXPECT_EQ(countOfType(smallExplosionType), c.dies ? 1 : 0);
    EXPECT_EQ(score.getValue(), c.score);
    EXPECT_EQ(played(), c.dies ? std::vector<std::string>{"gun-impact"} : std::vector<std::string>{});
    // Asserted, so that deaths[0] exists when it is read below.
    ASSERT_EQ(static_cast<int>(deaths.size()), c.deathReports);
    if (c.deathReports > 0) {
        EXPECT_EQ(deaths[0], soldier);
    }
}

INSTANTIATE_TEST_SUITE_P(Contacts, SoldierDeath,
                         ::testing::Values(DeathCase{Soldier::foot, playerGunShotType, true, 5, 1},
                                           DeathCase{Soldier::foot, playerCannonShotType, true, 5, 1},
                                           DeathCase{Soldier::foot, tankType, true, 5, 1},
                                           DeathCase{Soldier::foot, enemyGunShotType, false, 0, 0},
                                           DeathCase{Soldier::foot, enemyRocketShotType, false, 0, 0},
                                           DeathCase{Soldier::rocket, playerGunShotType, true, 10, 0},
                                           DeathCase{Soldier::rocket, playerCannonShotType, true, 10, 0},
                                           DeathCase{Soldier::rocket, tankType, true, 10, 0},
                                           DeathCase{Soldier::rocket, enemyGunShotType, false, 0, 0}));

TEST_F(InfantryFixture, TwoShotsInOneStepReportAndDeleteOnce) {
    FootSoldier* const soldier = new FootSoldier(&tank, 64, 20);
    collide(soldier, playerGunShotType);
    // The second hit reaches a soldier who is already scheduled but still in the world. It must
    // not count again, or the score would be 10 with two reports.
    collide(soldier, playerGunShotType);
    EXPECT_EQ(deaths.size(), 1u);
    EXPECT_EQ(score.getValue(), 5);
    game.runSteps(1);
    EXPECT_EQ(countOfType(footSoldierType), 0);
}

TEST_F(InfantryFixture, TankDrivingOverASoldierKillsHim) {
    new FootSoldier(&tank, tank.getPosition().x, tank.getPosition().y - 3);
    // Twelve steps are fewer than the shortest interval of 15, so the soldier is run over before
    // he can fire.
    for (int step = 0; step < 12; ++step) {
        tank.moveVertical(-1);
        game.runSteps(1);
    }
    EXPECT_EQ(countOfType(footSoldierType), 0);
    EXPECT_EQ(score.getValue(), 5);
    EXPECT_EQ(deaths.size(), 1u);
}

struct OutCase {
    Soldier soldier;
    int row;
    // Rows up to 10 count as the entry area, where a soldier survives the event; from row 11 on he
    // is removed. Levels place soldiers far above row 0, and those have to stay alive until they
    // drift in.
    bool removed;
    // A foot soldier who leaves at the bottom is reported like a killed one, but brings no points
    // and no explosion.
    int deathReports;
};

std::ostream& operator<<(std::ostream& out, const OutCase& c) {
    return out << (c.soldier == Soldier::foot ? footSoldierType : rocketSoldierType) << " at row " << c.row;
}

class SoldierLeavingTheWorld : public InfantryFixture, public ::testing::WithParamInterface<OutCase> {};

TEST_P(SoldierLeavingTheWorld, GoneOnlyBelowTheEntryRows) {
    const OutCase& c = GetParam();
    qv::Object* const soldier = makeSoldier(c.soldier, &tank, 64, c.row);
    // The event counts as handled, with a result of 1, even when the soldier stays.
    EXPECT_EQ(soldier->handleEvent(qv::EventOut()), 1);
    EXPECT_EQ(isScheduled(soldier), c.removed);
    EXPECT_EQ(static_cast<int>(deaths.size()), c.deathReports);
    EXPECT_EQ(score.getValue(), 0);
    EXPECT_EQ(countOfType(smallExplosionType), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SoldierLeavingTheWorld,
    ::testing::Values(OutCase{Soldier::foot, 92, true, 1}, OutCase{Soldier::foot, 11, true, 1},
                      OutCase{Soldier::foot, 10, false, 0}, OutCase{Soldier::foot, -1, false, 0},
                      OutCase{Soldier::rocket, 92, true, 0}, OutCase{Soldier::rocket, 10, false, 0}));

TEST_F(InfantryFixture, SoldierDriftingOffTheBottomReportsItsEnd) {
    FootSoldier* const soldier = new FootSoldier(&tank, 40, 89);
    // One row a step takes him from 89 over 90 and 91 to 92 in the three steps below.
    soldier->setVelocityY(1.0f);
    // Row 91 is the world's last; the step onto row 92 reports it, the next update deletes it.
    game.runSteps(3);
    EXPECT_EQ(deaths.size(), 1u);
    game.runSteps(1);
    EXPECT_EQ(countOfType(footSoldierType), 0);
    // Checked again after the deletion, which must not add a second report.
    ASSERT_EQ(deaths.size(), 1u);
}

TEST(InfantryWithoutSprites, WarnFireAndDie) {
    // Starts without the game's data, so no sprites are loaded. The battlefield fixture is not
    // used, and the test creates its own tank.
    Simulation game(Simulation::GameData::skip);
    Tank* const tank = new Tank();
    tank->setPosition({64, 40});
    FootSoldier* const foot = new FootSoldier(tank, 64, 10);
    RocketSoldier* const rocket = new RocketSoldier(tank, 66, 10);
    EXPECT_TRUE(
        qvtest::LogLines::contains("FootSoldier::FootSoldier(): Warning! Sprite 'footsoldier' not found"));
    EXPECT_TRUE(qvtest::LogLines::contains(
        "RocketSoldier::RocketSoldier(): Warning! Sprite 'rocketsoldier' not found"));
    // Drawing has to cope with the missing sprite; there is no result to check beyond getting past
    // these two calls.
    foot->draw();
    rocket->draw();
    game.runSteps(60);
    EXPECT_EQ(countOfType(enemyRocketShotType), 1);
    EXPECT_GE(countOfType(enemyGunShotType), 3);
    // A plain probe under the player's shot name is enough to kill, so the soldier judges a hit by
    // type name and not by class.
    qvtest::ProbeObject* const bullet = new qvtest::ProbeObject(qv::CollisionKind::intangible);
    bullet->setTypeName(playerGunShotType);
    foot->handleEvent(qv::EventCollision(bullet, foot, foot->getPosition()));
    EXPECT_TRUE(qv::WorldManager::getInstance().isScheduledForDeletion(foot));
}

} // namespace
