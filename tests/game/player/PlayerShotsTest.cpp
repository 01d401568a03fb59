/*
 * Checks the player's bullets and cannon shells: where they start, what stops them, what they fly
 * through and when they leave the world. Each test owns a simulation, creates shots that the world
 * then holds, and runs a few steps so that the world's own movement and collision code brings the
 * objects together. A stopped shot is only scheduled for deletion in the step of the collision, so
 * tests can still ask about it afterwards.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include <qv/core/Event.h>
#include <qv/resources/ResourceManager.h>
#include <qv/world/WorldManager.h>

#include "GameConstants.h"
#include "LogLines.h"
#include "Simulation.h"
#include "WorldFixture.h"
#include "WorldQueries.h"
#include "player/PlayerCannonShot.h"
#include "player/PlayerGunShot.h"

namespace {

using qvtest::countOfType;

enum class Shot { gun, cannon };

bool isScheduled(const qv::Object* object) {
    return qv::WorldManager::getInstance().isScheduledForDeletion(object);
}

// Launches a shot at the speed used in these tests, one row a step for a bullet and two for a
// shell. The cast gives both branches of the conditional a common type, which two unrelated
// pointer types would lack.
qv::Object* fireUpwards(Shot shot, int x, int y) {
    qv::Object* const fired =
        shot == Shot::gun ? static_cast<qv::Object*>(new PlayerGunShot(x, y)) : new PlayerCannonShot(x, y);
    fired->setVelocityY(shot == Shot::gun ? -1.0f : -2.0f);
    return fired;
}

struct MeetingCase {
    Shot shot;
    const char* otherType;
    // True if the shot flies on after the meeting, false if the meeting ends it.
    bool passes;
};

std::ostream& operator<<(std::ostream& out, const MeetingCase& c) {
    return out << (c.shot == Shot::gun ? "gun shot" : "cannon shell") << " meets " << c.otherType;
}

class PlayerShotMeets : public ::testing::TestWithParam<MeetingCase> {
protected:
    Simulation game;
};

// The shot flies one step up onto a still object of the given type.
TEST_P(PlayerShotMeets, PassesOrStops) {
    const MeetingCase& c = GetParam();
    qv::Object* const shot = fireUpwards(c.shot, 60, 40);
    // Where the shot lands after one step; shells cover two rows a step.
    const int row = shot->getPosition().y + static_cast<int>(shot->getVelocityY());
    qvtest::ProbeObject* const other = new qvtest::ProbeObject(qv::CollisionKind::blocking, {60, row});
    other->setTypeName(c.otherType);

    game.runSteps(1);
    // Without this check a shot that missed would look the same as one that passed through.
    ASSERT_GE(other->countOf(qv::collisionEventType), 1) << "the shot never reached the object";
    EXPECT_EQ(isScheduled(shot), !c.passes);
    // Only a shell that is stopped explodes; a stopped bullet just disappears.
    const bool explodes = c.shot == Shot::cannon && !c.passes;
    EXPECT_EQ(countOfType(smallExplosionType), explodes ? 1 : 0);
}

// Bullets are stopped by soft or light targets, rocks and rockets, and by each other, but fly on
// past helicopters, barbed wire and shells.
INSTANTIATE_TEST_SUITE_P(
    Gun, PlayerShotMeets,
    ::testing::Values(
        MeetingCase{Shot::gun, enemyCannonShotType, true}, MeetingCase{Shot::gun, barbWireType, true},
        MeetingCase{Shot::gun, powerUpType, true}, MeetingCase{Shot::gun, helicopterType, true},
        MeetingCase{Shot::gun, enemyGunShotType, true}, MeetingCase{Shot::gun, tankType, true},
        MeetingCase{Shot::gun, playerCannonShotType, true}, MeetingCase{Shot::gun, playerGunShotType, false},
        MeetingCase{Shot::gun, smallRockType, false}, MeetingCase{Shot::gun, footSoldierType, false},
        MeetingCase{Shot::gun, enemyRocketShotType, false}, MeetingCase{Shot::gun, jeepType, false}));

// Shells pass the tank, power-ups and bullets of both sides. Barbed wire, helicopters and enemy
// shells stop them, although a bullet flies on past all three.
INSTANTIATE_TEST_SUITE_P(Cannon, PlayerShotMeets,
                         ::testing::Values(MeetingCase{Shot::cannon, tankType, true},
                                           MeetingCase{Shot::cannon, playerGunShotType, true},
                                           MeetingCase{Shot::cannon, powerUpType, true},
                                           MeetingCase{Shot::cannon, enemyGunShotType, true},
                                           MeetingCase{Shot::cannon, barbWireType, false},
                                           MeetingCase{Shot::cannon, enemyCannonShotType, false},
                                           MeetingCase{Shot::cannon, enemyRocketShotType, false},
                                           MeetingCase{Shot::cannon, helicopterType, false},
                                           MeetingCase{Shot::cannon, playerCannonShotType, false},
                                           MeetingCase{Shot::cannon, largeRockType, false},
                                           MeetingCase{Shot::cannon, smallBuildingType, false},
                                           MeetingCase{Shot::cannon, mediumBuildingType, false},
                                           MeetingCase{Shot::cannon, largeBuildingType, false}));

class PlayerShotsTest : public ::testing::Test {
protected:
    Simulation game;
};

TEST_F(PlayerShotsTest, ConstructorsPlaceAndShapeTheShots) {
    const PlayerGunShot* const bullet = new PlayerGunShot(64, 56);
    EXPECT_EQ(bullet->getPosition(), qv::Position(64, 56));
    EXPECT_EQ(bullet->getTypeName(), playerGunShotType);
    EXPECT_EQ(bullet->getCollisionKind(), qv::CollisionKind::passable);
    EXPECT_EQ(bullet->getSprite(), qv::ResourceManager::getInstance().findSprite("playergunshot"));

    // The shell leaves from the row above the cell it is fired from.
    const PlayerCannonShot* const shell = new PlayerCannonShot(64, 56);
    EXPECT_EQ(shell->getPosition(), qv::Position(64, 55));
    EXPECT_EQ(shell->getTypeName(), playerCannonShotType);
    EXPECT_EQ(shell->getCollisionKind(), qv::CollisionKind::passable);
    EXPECT_EQ(shell->getSprite(), qv::ResourceManager::getInstance().findSprite("playercannonshot"));
    EXPECT_NE(shell->getSprite(), nullptr);
}

// The bullets start two rows apart and close in on row 39, 40 - 1 from below and 38 + 1 from
// above. Both must go, not just the one that moved into the other.
TEST_F(PlayerShotsTest, TwoBulletsThatMeetStopEachOther) {
    qv::Object* const up = fireUpwards(Shot::gun, 60, 40);
    qv::Object* const down = new PlayerGunShot(60, 38);
    down->setVelocityY(1.0f);
    game.runSteps(1);
    EXPECT_TRUE(isScheduled(up));
    EXPECT_TRUE(isScheduled(down));
}

TEST_F(PlayerShotsTest, StopsWhateverMovesIntoIt) {
    // The shell is placed on row 39, one above the row given, and the rock starts on row 37
    // heading down, so they meet within one step. The collision must end the shell even when the
    // other object brings it about.
    qv::Object* const shell = new PlayerCannonShot(60, 40);
    qvtest::ProbeObject* const rock = new qvtest::ProbeObject(qv::CollisionKind::blocking, {60, 37});
    rock->setTypeName(largeRockType);
    rock->setVelocityY(1.0f);
    game.runSteps(1);
    EXPECT_TRUE(isScheduled(shell));
    EXPECT_EQ(countOfType(smallExplosionType), 1);
}

TEST_F(PlayerShotsTest, LeavesOnlyWhenItLeavesTheWorld) {
    qv::Object* const outOfView = new PlayerGunShot(30, 20);
    outOfView->setVelocityX(-1.0f);
    // From row 1 the bullet reaches row 0 on the first step and is out of the world on the second.
    qv::Object* const outOfWorld = fireUpwards(Shot::gun, 60, 1);
    game.runSteps(2);
    EXPECT_TRUE(isScheduled(outOfWorld));
    game.runSteps(3);
    // The bullet that left has been deleted by now, so the one counted here is the other. Five
    // steps took it from column 30 to 25, out of view but still in the world, and that must not
    // remove it.
    EXPECT_EQ(countOfType(playerGunShotType), 1);
    EXPECT_EQ(outOfView->getPosition().x, 25);
    EXPECT_FALSE(isScheduled(outOfView));
}

// A plain event is none of the kinds the shots react to, so both must return 0 for not handled.
TEST_F(PlayerShotsTest, IgnoreOtherEvents) {
    PlayerGunShot* const bullet = new PlayerGunShot(60, 40);
    PlayerCannonShot* const shell = new PlayerCannonShot(60, 40);
    EXPECT_EQ(bullet->handleEvent(qv::Event()), 0);
    EXPECT_EQ(shell->handleEvent(qv::Event()), 0);
}

TEST(PlayerShotsWithoutSprites, WarnAndStillFly) {
    Simulation game(Simulation::GameData::skip);
    qv::Object* const bullet = fireUpwards(Shot::gun, 60, 40);
    // Fired two columns aside so that the two shots cannot meet.
    qv::Object* const shell = fireUpwards(Shot::cannon, 62, 40);
    EXPECT_TRUE(qvtest::LogLines::contains(
        "PlayerGunShot::PlayerGunShot(): Warning! Sprite 'playergunshot' not found"));
    EXPECT_TRUE(qvtest::LogLines::contains(
        "PlayerCannonShot::PlayerCannonShot(): Warning! Sprite 'playercannonshot' not found"));
    game.runSteps(1);
    EXPECT_EQ(bullet->getPosition(), qv::Position(60, 39));
    // Movement does not depend on the sprite: the shell starts on row 39 and covers two rows.
    EXPECT_EQ(shell->getPosition(), qv::Position(62, 37));
}

} // namespace
