/*
 * Covers the four enemy shots: how the gun shot, shell and rocket look and fall, what stops them,
 * what they cost the tank, and how the bomb lies inert until its fuse runs out. Parameterized
 * tests handle what the flying shots have in common, with probes that take on the type name of
 * whatever is to be met. The remaining tests run real steps and count them, since a shot is first
 * scheduled for deletion and then removed. The last test repeats the basics with no sprites
 * loaded.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include <qv/core/Event.h>
#include <qv/resources/ResourceManager.h>
#include <qv/resources/Sprite.h>
#include <qv/world/WorldManager.h>

#include "GameConstants.h"
#include "LogLines.h"
#include "Simulation.h"
#include "SoundLog.h"
#include "WorldFixture.h"
#include "WorldQueries.h"
#include "kit/EnemyBombShot.h"
#include "kit/EnemyCannonShot.h"
#include "kit/EnemyGunShot.h"
#include "kit/EnemyRocketShot.h"
#include "player/Tank.h"

namespace {

using qvtest::countOfType;

enum class Shot { gun, cannon, rocket };

bool isScheduled(const qv::Object* object) {
    return qv::WorldManager::getInstance().isScheduledForDeletion(object);
}

// The rocket case leaves the switch and uses the final return, so each path through the function
// yields a shot.
qv::Object* makeShot(Shot shot, int x, int y) {
    switch (shot) {
    case Shot::gun:
        return new EnemyGunShot(x, y);
    case Shot::cannon:
        return new EnemyCannonShot(x, y);
    case Shot::rocket:
        break;
    }
    return new EnemyRocketShot(x, y);
}

const char* nameOf(Shot shot) {
    return shot == Shot::gun ? enemyGunShotType : shot == Shot::cannon ? enemyCannonShotType : enemyRocketShotType;
}

// Expected sprite and speed of one flying shot. The velocity is in rows per step, and a positive
// one moves the shot down.
struct ShapeCase {
    Shot shot;
    const char* spriteLabel;
    float velocityY;
};

std::ostream& operator<<(std::ostream& out, const ShapeCase& c) {
    return out << nameOf(c.shot);
}

class EnemyShotShape : public ::testing::TestWithParam<ShapeCase> {
protected:
    Simulation game;
};

TEST_P(EnemyShotShape, FallsAtItsSpeed) {
    const ShapeCase& c = GetParam();
    const qv::Object* const shot = makeShot(c.shot, 40, 10);
    EXPECT_EQ(shot->getTypeName(), nameOf(c.shot));
    EXPECT_EQ(shot->getPosition(), qv::Position(40, 10));
    EXPECT_EQ(shot->getCollisionKind(), qv::CollisionKind::passable);
    EXPECT_FLOAT_EQ(shot->getVelocityY(), c.velocityY);
    EXPECT_FLOAT_EQ(shot->getVelocityX(), 0.0f);
    const qv::Sprite* const sprite = qv::ResourceManager::getInstance().findSprite(c.spriteLabel);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(shot->getSprite(), sprite);
    EXPECT_EQ(shot->getFrameDelay(), 1);
    // Four steps give whole rows at each speed: from row 10 the gun shot reaches 14, the shell 18
    // and the rocket 12.
    game.runSteps(4);
    EXPECT_EQ(shot->getPosition(), qv::Position(40, 10 + static_cast<int>(4 * c.velocityY)));
}

INSTANTIATE_TEST_SUITE_P(EveryFlyingShot, EnemyShotShape,
                         ::testing::Values(ShapeCase{Shot::gun, "enemygunshot", 1.0f},
                                           ShapeCase{Shot::cannon, "enemycannonshot", 2.0f},
                                           ShapeCase{Shot::rocket, "enemyrocketshot", 0.5f}));

// A shot that passes flies on; one that does not is scheduled for deletion by the meeting.
struct MeetingCase {
    Shot shot;
    const char* otherType;
    bool passes;
};

std::ostream& operator<<(std::ostream& out, const MeetingCase& c) {
    return out << nameOf(c.shot) << " meets " << c.otherType;
}

class EnemyShotMeets : public ::testing::TestWithParam<MeetingCase> {
protected:
    Simulation game;
};

// The shot is moved one row down onto a still object of the given type.
TEST_P(EnemyShotMeets, PassesOrStops) {
    const MeetingCase& c = GetParam();
    qv::Object* const shot = makeShot(c.shot, 60, 20);
    // No step is run in this test, so the move below is the only thing that brings the two
    // together.
    shot->setVelocityY(0.0f);
    qvtest::ProbeObject* const other = new qvtest::ProbeObject(qv::CollisionKind::blocking, {60, 21});
    // The probe only borrows the type name, so each meeting can be tried without building the real
    // object and its behaviour.
    other->setTypeName(c.otherType);

    qv::WorldManager::getInstance().tryMove(shot, qv::Position(60, 21));
    // Without this a shot that never touched the probe would look like one that passed it.
    ASSERT_EQ(other->countOf(qv::collisionEventType), 1);
    EXPECT_EQ(isScheduled(shot), !c.passes);
    // A stopped gun shot vanishes without an explosion, while a stopped shell or rocket leaves
    // exactly one.
    const bool explodes = c.shot != Shot::gun && !c.passes;
    EXPECT_EQ(countOfType(smallExplosionType), explodes ? 1 : 0);
}

// Builds one case for each type in the given list as passed, then one for each of ten common types
// as stopping the shot. The gun shot's list of ten thus gives 20 cases, the shell's eight give 18
// and the rocket's seven give 17.
std::vector<MeetingCase> casesFor(Shot shot, std::initializer_list<const char*> passed) {
    // Every shot is stopped by the tank, scenery and vehicles.
    std::vector<MeetingCase> cases;
    for (const char* type : passed) {
        cases.push_back({shot, type, true});
    }
    for (const char* type : {tankType, smallRockType, largeBuildingType, tankTrapType, dragonToothType, landmineType,
                             jeepType, enemyTankType, mortarType, tuvaneType}) {
        cases.push_back({shot, type, false});
    }
    return cases;
}

// Gun shots fly through the other shots of both sides, including their own kind.
INSTANTIATE_TEST_SUITE_P(
    Gun, EnemyShotMeets,
    ::testing::ValuesIn(casesFor(Shot::gun, {enemyCannonShotType, enemyRocketShotType, enemyGunShotType, barbWireType,
                                             footSoldierType, rocketSoldierType, helicopterType, playerGunShotType,
                                             playerCannonShotType, powerUpType})));

// The shell's own kind and the player's shell are left out of this list because they stop it.
INSTANTIATE_TEST_SUITE_P(
    Cannon, EnemyShotMeets,
    ::testing::ValuesIn(casesFor(Shot::cannon, {enemyGunShotType, enemyRocketShotType, barbWireType, footSoldierType,
                                                rocketSoldierType, helicopterType, playerGunShotType, powerUpType})));

// These stoppers apply to the shell but not to the gun shot, so they cannot go into the common
// list.
INSTANTIATE_TEST_SUITE_P(CannonStoppedBy, EnemyShotMeets,
                         ::testing::Values(MeetingCase{Shot::cannon, enemyCannonShotType, false},
                                           MeetingCase{Shot::cannon, playerCannonShotType, false}));

// Unlike the shell, the rocket is stopped by the player's gun shot, so that type is missing here
// and appears among the stoppers below.
INSTANTIATE_TEST_SUITE_P(
    Rocket, EnemyShotMeets,
    ::testing::ValuesIn(casesFor(Shot::rocket, {enemyGunShotType, enemyCannonShotType, barbWireType, footSoldierType,
                                                rocketSoldierType, helicopterType, powerUpType})));

INSTANTIATE_TEST_SUITE_P(RocketStoppedBy, EnemyShotMeets,
                         ::testing::Values(MeetingCase{Shot::rocket, enemyRocketShotType, false},
                                           MeetingCase{Shot::rocket, playerGunShotType, false},
                                           MeetingCase{Shot::rocket, playerCannonShotType, false}));

class EnemyShotsTest : public ::testing::Test {
protected:
    Simulation game;
};

TEST_F(EnemyShotsTest, TwoGunShotsCrossButTwoShellsBothExplode) {
    qv::Object* const bullet = new EnemyGunShot(50, 20);
    qv::Object* const slowBullet = new EnemyGunShot(50, 22);
    slowBullet->setVelocityY(0.0f);
    qv::Object* const shell = new EnemyCannonShot(70, 20);
    qv::Object* const slowShell = new EnemyCannonShot(70, 24);
    slowShell->setVelocityY(0.0f);

    // Both pairs meet in the second step: the bullet goes from row 20 to 22 at one row a step, the
    // shell from 20 to 24 at two. The shells are scheduled but not yet removed, so their pointers
    // can still be asked about.
    game.runSteps(2);
    EXPECT_FALSE(isScheduled(bullet));
    EXPECT_FALSE(isScheduled(slowBullet));
    EXPECT_TRUE(isScheduled(shell));
    EXPECT_TRUE(isScheduled(slowShell));
    EXPECT_EQ(countOfType(smallExplosionType), 2);
}

TEST_F(EnemyShotsTest, ShotHittingTheTankCostsItsDamage) {
    Tank* const tank = new Tank;
    const qv::Box box = qv::worldBoxOf(tank);
    // Starts two rows above the upper edge of the tank's box, in the tank's own column.
    new EnemyRocketShot(tank->getPosition().x, box.corner.y - 2);
    // Half a row a step: it reaches the tank's box in the fourth step and is gone in the fifth.
    game.runSteps(5);
    // The rocket costs 2 health, taken once although the shot stays around until the fifth step.
    EXPECT_EQ(tank->getHealth(), healthPerLife - 2);
    EXPECT_EQ(countOfType(enemyRocketShotType), 0);
    EXPECT_EQ(countOfType(smallExplosionType), 1);
}

TEST_F(EnemyShotsTest, SidewaysShotLeavesTheWorldAndIsDeleted) {
    const qv::Box bounds = qv::WorldManager::getInstance().getWorldBounds();
    qv::Object* const shot = new EnemyGunShot(bounds.width - 2, 10);
    shot->setVelocityX(1.0f);
    // From two columns short of the width, at one column a step, the shot is still kept after two
    // steps. The third schedules it and the fourth removes it.
    game.runSteps(2);
    EXPECT_FALSE(isScheduled(shot));
    game.runSteps(1);
    EXPECT_TRUE(isScheduled(shot));
    game.runSteps(1);
    EXPECT_EQ(countOfType(enemyGunShotType), 0);
}

TEST_F(EnemyShotsTest, FlyingShotsIgnoreOtherEvents) {
    for (const Shot shot : {Shot::gun, Shot::cannon, Shot::rocket}) {
        // A plain event has none of the types the shots react to, so the handler reports 0 for not
        // handled.
        EXPECT_EQ(makeShot(shot, 40, 10)->handleEvent(qv::Event()), 0) << nameOf(shot);
    }
}

class EnemyBombTest : public EnemyShotsTest {
protected:
    // Steps for one pass of the animation at ten steps a frame; a sprite of 4 frames would give
    // 40. Without the sprite the result is -1, which the tests catch by asserting a positive value
    // before they run any steps.
    int fuseSteps() const {
        const qv::Sprite* const sprite = qv::ResourceManager::getInstance().findSprite("enemybombshot");
        return sprite == nullptr ? -1 : sprite->getFrameCount() * 10;
    }
};

TEST_F(EnemyBombTest, LiesOutOfReachUntilOnePassOfItsAnimation) {
    ASSERT_GT(fuseSteps(), 0);
    EnemyBombShot* const bomb = new EnemyBombShot(40, 20);
    EXPECT_EQ(bomb->getFuse(), fuseSteps());
    EXPECT_EQ(bomb->getFrameDelay(), 10);
    EXPECT_EQ(bomb->getTypeName(), enemyBombShotType);
    EXPECT_FALSE(bomb->isTangible());
    EXPECT_FLOAT_EQ(bomb->getVelocityY(), 0.0f);

    // Something driving over the bomb meanwhile is not hit.
    qvtest::ProbeObject* const passer = new qvtest::ProbeObject(qv::CollisionKind::blocking, {40, 18});
    // Starting two rows above the bomb and falling one row a step, the passer is on it in the
    // second step. The fuse is at least ten steps long, so the crossing is over before it runs
    // out.
    passer->setVelocityY(1.0f);
    // Stops one step short of the detonation, so the bomb must still be in place and unexploded.
    game.runSteps(fuseSteps() - 1);
    EXPECT_EQ(passer->countOf(qv::collisionEventType), 0);
    EXPECT_FALSE(isScheduled(bomb));
    EXPECT_EQ(countOfType(smallExplosionType), 0);
    EXPECT_EQ(bomb->getPosition(), qv::Position(40, 20));
}

TEST_F(EnemyBombTest, DetonationHitsOnlyWhatLiesUnderItThen) {
    ASSERT_GT(fuseSteps(), 0);
    // Created before the bombs so that it is there to record their sounds.
    qvtest::SoundLog sounds;
    Tank* const tank = new Tank;
    new EnemyBombShot(tank->getPosition().x, tank->getPosition().y);
    qvtest::ProbeObject* const under = new qvtest::ProbeObject(qv::CollisionKind::passable, {20, 30});
    new EnemyBombShot(20, 30);
    qvtest::ProbeObject* const leaving = new qvtest::ProbeObject(qv::CollisionKind::passable, {100, 30});
    new EnemyBombShot(100, 30);

    game.runSteps(fuseSteps() - 1);
    // Moved off ten rows in the last step before the detonation. Having lain on the bomb until
    // then must not count as a hit.
    leaving->setPosition(qv::Position(100, 40));
    game.runSteps(1);
    // Each bomb explodes and sounds once whether or not it hits something, but only the one under
    // the tank costs it 3 health.
    EXPECT_EQ(tank->getHealth(), healthPerLife - 3);
    EXPECT_EQ(under->countOf(qv::collisionEventType), 1);
    EXPECT_EQ(leaving->countOf(qv::collisionEventType), 0);
    EXPECT_EQ(countOfType(smallExplosionType), 3);
    EXPECT_EQ(sounds.countOf({"cannon-shot", SoundCue::Action::play}), 3);
    // Removed in the world update of its own step: the tank is hit once.
    EXPECT_EQ(countOfType(enemyBombShotType), 0);
    // A bomb that lingered would strike again in these steps.
    game.runSteps(2);
    EXPECT_EQ(tank->getHealth(), healthPerLife - 3);
}

TEST(EnemyShotsWithoutSprites, WarnAndStillWork) {
    // Skipping the game data leaves the sprites unloaded, so each constructor has to take its
    // fallback path.
    Simulation game(Simulation::GameData::skip);
    const qv::Object* const gun = new EnemyGunShot(40, 10);
    new EnemyCannonShot(41, 10);
    new EnemyRocketShot(42, 10);
    const EnemyBombShot* const bomb = new EnemyBombShot(43, 10);
    for (const char* warning :
         {"EnemyGunShot::EnemyGunShot(): Warning! Sprite 'enemygunshot' not found",
          "EnemyCannonShot::EnemyCannonShot(): Warning! Sprite 'enemycannonshot' not found",
          "EnemyRocketShot::EnemyRocketShot(): Warning! Sprite 'enemyrocketshot' not found",
          "EnemyBombShot::EnemyBombShot(): Warning! Sprite 'enemybombshot' not found"}) {
        EXPECT_TRUE(qvtest::LogLines::contains(warning)) << warning;
    }
    // A bomb without a sprite burns like a single-frame one.
    EXPECT_EQ(bomb->getFuse(), 10);
    // At one row a step the gun shot still falls from row 10 to 19. The bomb lasts one frame of
    // ten steps, so it is there after nine and gone after the tenth.
    game.runSteps(9);
    EXPECT_EQ(countOfType(enemyBombShotType), 1);
    EXPECT_EQ(gun->getPosition(), qv::Position(40, 19));
    game.runSteps(1);
    EXPECT_EQ(countOfType(enemyBombShotType), 0);
}

} // namespace
