/*
 * Strikes the Borzan boss with shots and steps the game, then reads its plates, hit points,
 * countdowns and escort slots. The fixture places the boss one row past its arrival row and runs
 * one step, so a test starts with it arrived and patrolling, and step counts in the tests run from
 * there. Spawn timings are pinned by stepping to just before the event, checking that nothing
 * came, then running one step more. Tests that look for new jeeps or rockets first call newObjects
 * and drop the result, which sets their starting point.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

#include <qv/world/EventCollision.h>
#include <qv/world/WorldManager.h>

#include "BossPlay.h"
#include "GameConstants.h"
#include "Simulation.h"
#include "WorldQueries.h"
#include "bosses/Borzan.h"
#include "events/EventFootSoldierDeath.h"

namespace {

using bossplay::strike;
using qvtest::countOfType;

class BorzanTest : public ::testing::Test {
protected:
    Simulation game;
    // Declared after game, so the simulation is up before the boss is built. The fixture never
    // deletes the boss; its removal goes through the WorldManager.
    Borzan* boss = new Borzan(nullptr, 64, Borzan::arrivalRow + 1);

    BorzanTest() { game.runSteps(1); }

    // Machine-gun hits dx columns right (negative: left) of the boss's column.
    void hits(int dx, int count) {
        // Read once, before the loop: all hits of one call land the same dx from the column the
        // boss held when the call began.
        const qv::Position at = boss->getPosition();
        for (int i = 0; i < count; ++i) {
            strike(boss, playerGunShotType, qv::Position(at.x + dx, at.y));
        }
    }

    // Objects of typeName created since the last call.
    std::vector<qv::Object*> newObjects(const char* typeName) { return m_mark.newObjects(typeName); }

private:
    qvtest::CreationMark m_mark;
};

TEST_F(BorzanTest, ArrivesPatrollingToTheRight) {
    EXPECT_TRUE(boss->hasArrived());
    EXPECT_FLOAT_EQ(boss->getVelocityX(), 0.4f);
    EXPECT_FALSE(boss->isMovingLeft());
}

// One sequence of hits and the state it must leave. A plate starts at 50 and the boss at 100 hit
// points. The frame follows the lost plates: 0 with both, 1 without the left, 2 without the right,
// 3 without either.
struct PlateCase {
    const char* name;
    std::vector<std::pair<int, int>> hits; // (columns right of the boss, number of hits), in order
    int leftArmor;
    int rightArmor;
    int hitPoints;
    int frame;
};

// GoogleTest prints the parameter of a failing case through this operator; without it the report
// would show the struct's raw bytes.
std::ostream& operator<<(std::ostream& out, const PlateCase& c) {
    return out << c.name;
}

class BorzanPlates : public BorzanTest, public ::testing::WithParamInterface<PlateCase> {};

TEST_P(BorzanPlates, GunHitsWearThePlateOnTheirSideThenTheBoss) {
    for (const auto& [dx, count] : GetParam().hits) {
        hits(dx, count);
    }
    EXPECT_EQ(boss->getLeftArmor(), GetParam().leftArmor);
    EXPECT_EQ(boss->getRightArmor(), GetParam().rightArmor);
    EXPECT_EQ(boss->getHitPoints(), GetParam().hitPoints);
    EXPECT_EQ(boss->currentFrame(), GetParam().frame);
}

// A hit wears the plate on its side, and what is left over depends on the side. Sixty right hits
// take the right plate's 50 and then 10 hit points, though the left plate still stands. Fifty-one
// left hits take the left plate's 50 and then one from the right plate, leaving 49 and the boss
// unhurt.
INSTANTIATE_TEST_SUITE_P(
    Sides, BorzanPlates,
    ::testing::Values(PlateCase{"RightHits", {{3, 30}}, 50, 20, 100, 0},
                      PlateCase{"LeftHits", {{-3, 30}}, 20, 50, 100, 0},
                      PlateCase{"OwnColumnCountsAsRight", {{0, 1}}, 50, 49, 100, 0},
                      PlateCase{"FiftyRightTakeTheRightPlate", {{1, 50}}, 50, 0, 100, 2},
                      PlateCase{"ThenRightHitsWound", {{1, 60}}, 50, 0, 90, 2},
                      PlateCase{"LeftPlateHoldsAfterTheRightIsGone", {{1, 50}, {-1, 10}}, 40, 0, 100, 2},
                      PlateCase{"WithoutTheLeftPlateLeftHitsWearTheRight", {{-1, 51}}, 0, 49, 100, 1},
                      PlateCase{"BothGone", {{-1, 50}, {1, 55}}, 0, 0, 95, 3}),
    [](const ::testing::TestParamInfo<PlateCase>& info) { return info.param.name; });

// The side must come from where the bullet is, not from the position in the event. With the boss
// in column c, the event names c + 1, which would read as a right hit, while the bullet at c - 3
// must wear the left plate.
TEST_F(BorzanTest, PatrollingIntoABulletTakesTheSideFromTheBullet) {
    const qv::Position at = boss->getPosition();
    qv::Object* const bullet = new qv::Object;
    bullet->setTypeName(playerGunShotType);
    bullet->setPosition(qv::Position(at.x - 3, at.y));
    // The boss moves one column right into the bullet on its left half.
    boss->handleEvent(qv::EventCollision(boss, bullet, qv::Position(at.x + 1, at.y)));
    EXPECT_EQ(boss->getLeftArmor(), 49);
    EXPECT_EQ(boss->getRightArmor(), 50);
}

// Both plates are shot off first, so that a shell or tank hit that did count would show in the hit
// points instead of being taken by a plate.
TEST_F(BorzanTest, ShellsAndTheTankDoNothing) {
    hits(1, 50);
    hits(-1, 50);
    // isHurtBy answers what the hits do (the autopilot asks it before firing).
    EXPECT_TRUE(boss->isHurtBy(playerGunShotType));
    EXPECT_FALSE(boss->isHurtBy(playerCannonShotType));
    EXPECT_FALSE(boss->isHurtBy(tankType));
    for (int i = 0; i < 20; ++i) {
        strike(boss, playerCannonShotType);
        strike(boss, tankType);
    }
    EXPECT_EQ(boss->getHitPoints(), 100);
}

TEST_F(BorzanTest, RemovalIsScheduledWhenItsHitPointsRunOut) {
    hits(1, 50);
    hits(-1, 50);
    // With both plates gone each hit costs one hit point: 99 leave one, and the next hit schedules
    // the removal at once, without a step.
    hits(1, 99);
    EXPECT_FALSE(qv::WorldManager::getInstance().isScheduledForDeletion(boss));
    hits(1, 1);
    EXPECT_TRUE(qv::WorldManager::getInstance().isScheduledForDeletion(boss));
}

TEST_F(BorzanTest, FiresFourFastRocketsSixStepsApartInEveryCycle) {
    newObjects(enemyRocketShotType);
    std::vector<int> salvoSteps;
    for (int step = 1; step <= 260; ++step) {
        // Read before the step, because a rocket must appear in the column the boss held before it
        // moved in that step.
        const int column = boss->getPosition().x;
        game.runSteps(1);
        for (const qv::Object* rocket : newObjects(enemyRocketShotType)) {
            salvoSteps.push_back(step);
            EXPECT_EQ(rocket->getPosition().x, column);
            EXPECT_FLOAT_EQ(rocket->getVelocityX(), 0.0f);
            EXPECT_FLOAT_EQ(rocket->getVelocityY(), 1.0f);
        }
    }
    // Two whole cycles: the rockets of a salvo are 6 steps apart, and the second salvo repeats the
    // first 128 steps later (109 + 128 = 237).
    const std::vector<int> expected = {109, 115, 121, 127, 237, 243, 249, 255};
    EXPECT_EQ(salvoSteps, expected);
}

TEST_F(BorzanTest, AWoundingHitRestartsTheRocketCycle) {
    hits(1, 50);
    game.runSteps(5);
    EXPECT_EQ(boss->getSalvoCountdown(), 122);
    // Plate hits leave the cycle alone.
    hits(-1, 50);
    EXPECT_EQ(boss->getSalvoCountdown(), 122);
    // The right plate went at the start of the test, so this hit reaches the boss itself and puts
    // the countdown back from 122 to 127.
    hits(1, 1);
    EXPECT_EQ(boss->getSalvoCountdown(), 127);
}

// The 22 columns between the ends take 55 steps at 0.4 a step, so 300 steps leave ample room for
// the three turns asked for, and both ends are reached.
TEST_F(BorzanTest, PatrolsBetweenColumnsFiftyFourAndSeventySix) {
    int lowest = boss->getPosition().x;
    int highest = lowest;
    int turns = 0;
    bool movingLeft = boss->isMovingLeft();
    for (int i = 0; i < 300; ++i) {
        game.runSteps(1);
        lowest = std::min(lowest, boss->getPosition().x);
        highest = std::max(highest, boss->getPosition().x);
        turns += boss->isMovingLeft() != movingLeft ? 1 : 0;
        movingLeft = boss->isMovingLeft();
    }
    EXPECT_EQ(lowest, 54);
    EXPECT_EQ(highest, 76);
    EXPECT_GE(turns, 3);
}

TEST_F(BorzanTest, WithoutBothPlatesItDoublesItsSpeedOnceFromTheNextTurn) {
    hits(-1, 50);
    hits(1, 50);
    game.runSteps(1);
    // The new speed is set on the step after the plates are gone, but the velocity keeps its old
    // size until the boss turns.
    EXPECT_FLOAT_EQ(boss->getSpeed(), 0.8f);
    EXPECT_FLOAT_EQ(std::fabs(boss->getVelocityX()), 0.4f);

    const bool movingLeft = boss->isMovingLeft();
    // The bound keeps a boss that never turns from hanging the test; 100 steps are more than the
    // 55 a full crossing needs at the old speed.
    for (int i = 0; i < 100 && boss->isMovingLeft() == movingLeft; ++i) {
        game.runSteps(1);
    }
    ASSERT_NE(boss->isMovingLeft(), movingLeft);
    EXPECT_FLOAT_EQ(std::fabs(boss->getVelocityX()), 0.8f);
    // Long enough for further turns at 0.8, about 28 steps a crossing, which would show a speed
    // doubled again at a later turn.
    game.runSteps(100);
    EXPECT_FLOAT_EQ(boss->getSpeed(), 0.8f);
}

TEST_F(BorzanTest, SendsARightJeepThenALeftJeepAboveTheWorld) {
    newObjects(jeepType);
    game.runSteps(50);
    EXPECT_TRUE(newObjects(jeepType).empty());
    game.runSteps(1);
    const std::vector<qv::Object*> right = newObjects(jeepType);
    ASSERT_EQ(right.size(), 1u);
    EXPECT_EQ(right[0]->getPosition(), qv::Position(93, -10));
    EXPECT_FLOAT_EQ(right[0]->getVelocityY(), 0.2f);

    game.runSteps(69);
    EXPECT_TRUE(newObjects(jeepType).empty());
    game.runSteps(1);
    const std::vector<qv::Object*> left = newObjects(jeepType);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0]->getPosition(), qv::Position(36, -10));

    // Both slots are taken: the next calls find nothing to do.
    game.runSteps(200);
    EXPECT_TRUE(newObjects(jeepType).empty());
}

// The left plate is gone and the right jeep, sent on step 51, is reported dead, which empties its
// slot. The left call on step 121 then sends its jeep from the right side, column 93, into the
// right slot, and the left slot stays empty.
TEST_F(BorzanTest, ALeftCallWithoutTheLeftPlateGoesToAnEmptyRightSlot) {
    hits(-1, 50);
    game.runSteps(51);
    qv::Object* const first = boss->getEscort().at(Borzan::rightJeepSlot);
    ASSERT_NE(first, nullptr);
    qv::WorldManager::getInstance().broadcastEvent(EventFootSoldierDeath(first));
    newObjects(jeepType);

    game.runSteps(70);
    const std::vector<qv::Object*> sent = newObjects(jeepType);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->getPosition(), qv::Position(93, -10));
    EXPECT_EQ(boss->getEscort().at(Borzan::rightJeepSlot), sent[0]);
    EXPECT_TRUE(boss->getEscort().isEmpty(Borzan::leftJeepSlot));
}

TEST_F(BorzanTest, NoJeepForASideWithoutItsPlate) {
    hits(1, 50);
    newObjects(jeepType);
    game.runSteps(51);
    EXPECT_TRUE(newObjects(jeepType).empty());
    game.runSteps(70);
    EXPECT_EQ(newObjects(jeepType).size(), 1u);
    EXPECT_FALSE(boss->getEscort().isEmpty(Borzan::leftJeepSlot));
}

TEST_F(BorzanTest, EscortTankComesOutBelowItAndAgainOneHundredFortyNineStepsAfterItsEnd) {
    game.runSteps(8);
    EXPECT_EQ(countOfType(enemyTankType), 0);
    // Taken before the step that brings the tank out, as the boss may move on in that same step.
    const qv::Position at = boss->getPosition();
    game.runSteps(1);
    qv::Object* const escort = boss->getEscort().at(Borzan::escortTankSlot);
    ASSERT_NE(escort, nullptr);
    EXPECT_EQ(escort->getTypeName(), enemyTankType);
    EXPECT_EQ(escort->getPosition(), qv::Position(at.x, at.y + 17));
    EXPECT_FLOAT_EQ(escort->getVelocityY(), 0.0f);

    strike(escort, playerCannonShotType);
    EXPECT_TRUE(boss->getEscort().isEmpty(Borzan::escortTankSlot));
    EXPECT_EQ(boss->getTankCountdown(), 150);
    // The countdown reads 150 right after the tank's end; 148 steps leave the slot empty and the
    // 149th fills it.
    game.runSteps(148);
    EXPECT_TRUE(boss->getEscort().isEmpty(Borzan::escortTankSlot));
    game.runSteps(1);
    EXPECT_FALSE(boss->getEscort().isEmpty(Borzan::escortTankSlot));
}

} // namespace
