/*
 * Tests the obstacles of the terrain, mostly through tables with one row per kind and a factory
 * that creates it. Collision and out events are mostly handed straight to an obstacle, and the
 * tests then look at what it left behind: a scheduled deletion, an explosion, points, sounds or a
 * power-up. Loop steps run only where time must pass, as for hit windows and for deletions to be
 * carried out. Power-up drops depend on std::rand(), so those tests look for a seed with the
 * wanted result and seed again right before the collision.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <qv/resources/ResourceManager.h>
#include <qv/world/EventCollision.h>
#include <qv/world/EventOut.h>
#include <qv/world/EventStep.h>
#include <qv/world/WorldManager.h>

#include "GameConstants.h"
#include "LogLines.h"
#include "Simulation.h"
#include "SoundLog.h"
#include "WorldFixture.h"
#include "WorldQueries.h"
#include "hud/Score.h"
#include "kit/SoundCue.h"
#include "player/PlayerCannonShot.h"
#include "player/PowerUp.h"
#include "terrain/BarbWire.h"
#include "terrain/DragonTooth.h"
#include "terrain/Landmine.h"
#include "terrain/LargeBuilding.h"
#include "terrain/LargeRock.h"
#include "terrain/MediumBuilding.h"
#include "terrain/MediumRock.h"
#include "terrain/Scenery.h"
#include "terrain/SmallBuilding.h"
#include "terrain/SmallRock.h"
#include "terrain/TankTrap.h"

namespace {

using qvtest::countOfType;

using Factory = std::function<qv::Object*(int x, int y)>;

// Wraps a constructor call so that a table row can name a class; each call makes a new object, and
// the tests dispose of it through the world, never with delete.
template <typename T> Factory make() {
    return [](int x, int y) { return new T(x, y); };
}

// Gives the first match in the world's own order, or null when there is none, so callers assert on
// it before use.
const qv::Object* firstOfType(const std::string& typeName) {
    for (const qv::Object* object : qv::WorldManager::getInstance().objects()) {
        if (object->getTypeName() == typeName) {
            return object;
        }
    }
    return nullptr;
}

// The game's world with a score display, a record of the sounds asked for, and stand-ins for the
// player's tank and shots (obstacles only read the type name of what hits them).
class ObstacleFixture : public ::testing::Test {
protected:
    // Delivers a collision with a stand-in of typeName to obstacle, as the world would.
    void collide(qv::Object* obstacle, const std::string& typeName) {
        qvtest::collideWith(obstacle, typeName);
    }
    // Scenery acts on the step event without subscribing; in a level the tank opens it.
    static void openStepEvent() {
        (new qvtest::ProbeObject(qv::CollisionKind::intangible))->subscribe(qv::stepEventType);
    }
    // Deletion is only scheduled by an event and carried out by a later loop step, so a scheduled
    // object can still be examined.
    bool isScheduled(const qv::Object* object) const {
        return qv::WorldManager::getInstance().isScheduledForDeletion(object);
    }

    // Declared first so that the simulation is running before the score display is created.
    Simulation game;
    Score& score = *new Score();
    qvtest::SoundLog sounds;
};

enum class Hit { gun, cannon, tank };

const char* typeOf(Hit hit) {
    return hit == Hit::gun ? playerGunShotType : hit == Hit::cannon ? playerCannonShotType : tankType;
}

// What a single hit on a fresh obstacle does: whether it breaks at once, the score afterwards and
// the sounds in the order they were asked for.
struct ContactCase {
    const char* name;
    Factory create;
    Hit hit;
    bool destroyed;
    int score;
    std::vector<std::string> sounds;
};

// googletest prints a parameter through this operator, so a failing row is shown by name instead
// of as raw bytes.
std::ostream& operator<<(std::ostream& out, const ContactCase& c) {
    return out << c.name << " hit by " << typeOf(c.hit);
}

// ObstacleFixture is already a googletest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ObstacleContact : public ObstacleFixture, public ::testing::WithParamInterface<ContactCase> {};

TEST_P(ObstacleContact, DestroysAwardsAndPlays) {
    const ContactCase& c = GetParam();
    std::srand(1); // buildings draw for their power-up
    qv::Object* const obstacle = c.create(60, 30);
    EXPECT_EQ(obstacle->getTypeName(), c.name);
    // What the piece says breaks it (the autopilot asks) is what breaks it at once.
    const Scenery* const scenery = dynamic_cast<const Scenery*>(obstacle);
    // The cast gives null for anything that is not Scenery, and the next line would then
    // dereference it.
    ASSERT_NE(scenery, nullptr);
    EXPECT_EQ(scenery->isBrokenBy(typeOf(c.hit)), c.destroyed);
    // No loop step follows, so the explosion, the points and the sound must all come from within
    // this one event.
    collide(obstacle, typeOf(c.hit));
    EXPECT_EQ(isScheduled(obstacle), c.destroyed);
    EXPECT_EQ(countOfType(smallExplosionType), c.destroyed ? 1 : 0);
    EXPECT_EQ(score.getValue(), c.score);
    EXPECT_EQ(sounds.played(), c.sounds);
    if (c.destroyed) {
        const qv::Object* const explosion = firstOfType(smallExplosionType);
        ASSERT_NE(explosion, nullptr);
        EXPECT_EQ(explosion->getPosition(), qv::Position(60, 30));
    }
}

const std::vector<std::string> gunImpact{"gun-impact"};
const std::vector<std::string> cannonShot{"cannon-shot"};
const std::vector<std::string> silence{};

// Gunfire shows false for rocks and buildings because one bullet only costs a hit point; wearing
// them down is tested separately. The rows also hold the odd ones out: a dragon tooth withstands
// the tank, a landmine goes off at any of the three hits, and medium rocks and dragon teeth break
// without a sound.
INSTANTIATE_TEST_SUITE_P(
    Obstacles, ObstacleContact,
    ::testing::Values(
        ContactCase{barbWireType, make<BarbWire>(), Hit::gun, false, 0, silence},
        ContactCase{barbWireType, make<BarbWire>(), Hit::cannon, true, 1, gunImpact},
        ContactCase{barbWireType, make<BarbWire>(), Hit::tank, true, 1, gunImpact},
        ContactCase{tankTrapType, make<TankTrap>(), Hit::gun, false, 0, silence},
        ContactCase{tankTrapType, make<TankTrap>(), Hit::cannon, true, 0, gunImpact},
        ContactCase{tankTrapType, make<TankTrap>(), Hit::tank, true, 0, gunImpact},
        ContactCase{dragonToothType, make<DragonTooth>(), Hit::gun, false, 0, silence},
        ContactCase{dragonToothType, make<DragonTooth>(), Hit::cannon, true, 1, silence},
        ContactCase{dragonToothType, make<DragonTooth>(), Hit::tank, false, 0, silence},
        ContactCase{landmineType, make<Landmine>(), Hit::gun, true, 0, cannonShot},
        ContactCase{landmineType, make<Landmine>(), Hit::cannon, true, 0, cannonShot},
        ContactCase{landmineType, make<Landmine>(), Hit::tank, true, 0, cannonShot},
        ContactCase{smallRockType, make<SmallRock>(), Hit::gun, false, 0, silence},
        ContactCase{smallRockType, make<SmallRock>(), Hit::cannon, true, 0, gunImpact},
        ContactCase{smallRockType, make<SmallRock>(), Hit::tank, true, 0, gunImpact},
        ContactCase{mediumRockType, make<MediumRock>(), Hit::cannon, true, 2, silence},
        ContactCase{mediumRockType, make<MediumRock>(), Hit::tank, true, 2, silence},
        ContactCase{largeRockType, make<LargeRock>(), Hit::cannon, true, 3, gunImpact},
        ContactCase{smallBuildingType, make<SmallBuilding>(), Hit::gun, false, 0, silence},
        ContactCase{smallBuildingType, make<SmallBuilding>(), Hit::cannon, true, 5, gunImpact},
        ContactCase{mediumBuildingType, make<MediumBuilding>(), Hit::cannon, true, 10, gunImpact},
        ContactCase{mediumBuildingType, make<MediumBuilding>(), Hit::tank, true, 10, gunImpact},
        ContactCase{largeBuildingType, make<LargeBuilding>(), Hit::cannon, true, 15, gunImpact}));

// Here hitPoints is the number of counted bullets the kind takes, the last of which destroys it.
struct WearCase {
    const char* name;
    Factory create;
    int hitPoints;
    int score;
    std::vector<std::string> sounds;
};

std::ostream& operator<<(std::ostream& out, const WearCase& c) {
    return out << c.name;
}

class WornDownByGunFire : public ObstacleFixture, public ::testing::WithParamInterface<WearCase> {};

// Each counted hit needs its own window, so the hits are spaced past its six steps.
TEST_P(WornDownByGunFire, LastCountedHitDestroysInTheSameEvent) {
    const WearCase& c = GetParam();
    std::srand(1);
    // Without step events the first hit window would never close, and the hits after it would not
    // count.
    openStepEvent();
    qv::Object* const obstacle = c.create(60, 30);
    // Runs one hit short of the end: a small rock with 5 points takes 4 hits over 24 steps and
    // must still stand.
    for (int hit = 1; hit < c.hitPoints; ++hit) {
        collide(obstacle, playerGunShotType);
        game.runSteps(6);
    }
    EXPECT_FALSE(isScheduled(obstacle));
    // Points are awarded for the destruction alone, not for each hit.
    EXPECT_EQ(score.getValue(), 0);
    collide(obstacle, playerGunShotType);
    EXPECT_TRUE(isScheduled(obstacle));
    EXPECT_EQ(score.getValue(), c.score);
    EXPECT_EQ(sounds.played(), c.sounds);
}

// Scores and sounds match those of a cannon hit in the contact table: wearing a large rock down
// with 25 bullets earns the same 3 points as one shell.
INSTANTIATE_TEST_SUITE_P(
    RocksAndBuildings, WornDownByGunFire,
    ::testing::Values(WearCase{smallRockType, make<SmallRock>(), 5, 0, gunImpact},
                      WearCase{mediumRockType, make<MediumRock>(), 15, 2, silence},
                      WearCase{largeRockType, make<LargeRock>(), 25, 3, gunImpact},
                      WearCase{smallBuildingType, make<SmallBuilding>(), 10, 5, gunImpact},
                      WearCase{mediumBuildingType, make<MediumBuilding>(), 20, 10, gunImpact},
                      WearCase{largeBuildingType, make<LargeBuilding>(), 30, 15, gunImpact}));

TEST_F(ObstacleFixture, GunFireNeverWearsATankTrapDown) {
    openStepEvent();
    TankTrap* const trap = new TankTrap(60, 30);
    // Forty spaced hits are more than the 30 that the toughest kind in the table above withstands.
    for (int hit = 0; hit < 40; ++hit) {
        collide(trap, playerGunShotType);
        game.runSteps(6);
    }
    EXPECT_FALSE(isScheduled(trap));
    EXPECT_TRUE(sounds.played().empty());
}

TEST_F(ObstacleFixture, TwoQualifyingHitsInOneStepExplodeAndDeleteOnce) {
    BarbWire* const wire = new BarbWire(60, 30);
    collide(wire, playerCannonShotType);
    // The wire is already scheduled for deletion but still in the world, so the second hit does
    // reach it; it must add no explosion, point or sound.
    collide(wire, tankType);
    EXPECT_EQ(countOfType(smallExplosionType), 1);
    EXPECT_EQ(score.getValue(), 1);
    EXPECT_EQ(sounds.played().size(), 1u);
    // Taken after the hits, so the explosion is already in this count and cannot hide the removal
    // of the wire.
    const int before = qv::WorldManager::getInstance().getObjectCount();
    game.runSteps(1);
    EXPECT_EQ(countOfType(barbWireType), 0);
    EXPECT_LT(qv::WorldManager::getInstance().getObjectCount(), before);
}

// When handled is true the obstacle answers the out event with 1 and schedules its own deletion;
// otherwise it answers 0 and stays.
struct OutCase {
    const char* name;
    Factory create;
    bool handled;
};

std::ostream& operator<<(std::ostream& out, const OutCase& c) {
    return out << c.name;
}

class LeavingTheWorld : public ObstacleFixture, public ::testing::WithParamInterface<OutCase> {};

TEST_P(LeavingTheWorld, RemovedOnlyWhereTheKindSaysSo) {
    qv::Object* const obstacle = GetParam().create(60, 95);
    EXPECT_EQ(obstacle->handleEvent(qv::EventOut()), GetParam().handled ? 1 : 0);
    EXPECT_EQ(isScheduled(obstacle), GetParam().handled);
    // Leaving the world is no demolition, so it brings neither an explosion nor points.
    EXPECT_EQ(countOfType(smallExplosionType), 0);
    EXPECT_EQ(score.getValue(), 0);
}

INSTANTIATE_TEST_SUITE_P(Obstacles, LeavingTheWorld,
                         ::testing::Values(OutCase{barbWireType, make<BarbWire>(), true},
                                           OutCase{tankTrapType, make<TankTrap>(), true},
                                           OutCase{dragonToothType, make<DragonTooth>(), false},
                                           OutCase{landmineType, make<Landmine>(), false},
                                           OutCase{smallRockType, make<SmallRock>(), true},
                                           OutCase{mediumRockType, make<MediumRock>(), true},
                                           OutCase{largeRockType, make<LargeRock>(), true},
                                           OutCase{smallBuildingType, make<SmallBuilding>(), false},
                                           OutCase{mediumBuildingType, make<MediumBuilding>(), true},
                                           OutCase{largeBuildingType, make<LargeBuilding>(), true}));

// Whether destroying a building of this kind, right after std::srand(seed), leaves a power-up.
// The building and what it left are gone again after the call.
bool dropsAfterSeeding(const Factory& create, unsigned seed, Simulation& game) {
    // The building is created before the seeding, so a random draw in its constructor could not
    // shift the one made when it is destroyed. Tests that reuse a seed must keep this order.
    qv::Object* const building = create(5, 5);
    std::srand(seed);
    qv::WorldManager& world = qv::WorldManager::getInstance();
    // The object collideWith() returns is removed as well, or hundreds of calls would pile objects
    // up in the world.
    world.scheduleDeletion(qvtest::collideWith(building, tankType));
    const std::vector<qv::Object*> powerUps = qvtest::objectsOfType(powerUpType);
    for (qv::Object* powerUp : powerUps) {
        world.scheduleDeletion(powerUp);
    }
    // The step carries out the deletions, so the pointers in powerUps must not be followed after
    // it; the return below asks only whether there were any.
    game.runSteps(1);
    return !powerUps.empty();
}

// The first seed after which destroying a building of this kind leaves a power-up (or does not).
unsigned seedDropping(bool drop, const Factory& create, Simulation& game) {
    // What std::rand() yields for a seed is up to the C library, so the seed is searched for and
    // not written down. The search has no upper limit: it relies on the kind sometimes leaving a
    // power-up and sometimes not.
    unsigned seed = 1;
    while (dropsAfterSeeding(create, seed, game) != drop) {
        ++seed;
    }
    return seed;
}

// Ties a kind of building to the power-up it leaves and to the sprite label that power-up is drawn
// with.
struct DropCase {
    const char* name;
    Factory create;
    PowerUpKind kind;
    const char* spriteLabel;
};

std::ostream& operator<<(std::ostream& out, const DropCase& c) {
    return out << c.name;
}

class BuildingDrop : public ObstacleFixture, public ::testing::WithParamInterface<DropCase> {};

TEST_P(BuildingDrop, PowerUpOfItsKindKeepsPaceWithTheScenery) {
    const DropCase& c = GetParam();
    const unsigned seed = seedDropping(true, c.create, game);
    qv::Object* const building = c.create(60, 30);
    // Set before the collision, because the power-up is expected to start with the speed its
    // building has at that moment.
    building->setVelocityY(0.2f);
    // The search used up random numbers and so may the constructor; seeding again here repeats the
    // draw that was found to leave a power-up.
    std::srand(seed);
    collide(building, playerCannonShotType);
    // The cast rests on the type name alone and lets a null through, which the assertion catches
    // before the first use.
    const PowerUp* const powerUp = static_cast<const PowerUp*>(firstOfType(powerUpType));
    ASSERT_NE(powerUp, nullptr);
    EXPECT_EQ(powerUp->getKind(), static_cast<int>(c.kind));
    EXPECT_EQ(powerUp->getSprite(), qv::ResourceManager::getInstance().findSprite(c.spriteLabel));
    EXPECT_EQ(powerUp->getPosition(), qv::Position(60, 30));
    EXPECT_FLOAT_EQ(powerUp->getVelocityY(), 0.2f);
    EXPECT_FLOAT_EQ(powerUp->getVelocityX(), 0.0f);
}

TEST_P(BuildingDrop, WithoutTheDrawNothingIsLeft) {
    const unsigned seed = seedDropping(false, GetParam().create, game);
    qv::Object* const building = GetParam().create(60, 30);
    std::srand(seed);
    collide(building, tankType);
    // The building must still go, which shows that the collision worked and only the power-up is
    // missing.
    EXPECT_TRUE(isScheduled(building));
    EXPECT_EQ(countOfType(powerUpType), 0);
}

// Over many seeded demolitions, about one building in four leaves a power-up.
TEST_P(BuildingDrop, OneTimeInFourAPowerUpIsLeft) {
    constexpr int demolitions = 400;
    int drops = 0;
    // The seeds are fixed, so with a given C library the count is the same on each run and the
    // test does not fail by chance.
    for (unsigned seed = 1; seed <= demolitions; ++seed) {
        drops += dropsAfterSeeding(GetParam().create, seed, game) ? 1 : 0;
    }
    // Integer arithmetic from left to right: 400 / 4 is 100, times 2 / 3 gives 66, and times 4 / 3
    // gives 133 below, so 67 to 132 drops pass.
    EXPECT_GT(drops, demolitions / 4 * 2 / 3);
    EXPECT_LT(drops, demolitions / 4 * 4 / 3);
}

INSTANTIATE_TEST_SUITE_P(Buildings, BuildingDrop,
                         ::testing::Values(DropCase{smallBuildingType, make<SmallBuilding>(),
                                                    PowerUpKind::tripleGun, "powerup2"},
                                           DropCase{mediumBuildingType, make<MediumBuilding>(),
                                                    PowerUpKind::rapidCannon, "powerup1"},
                                           DropCase{largeBuildingType, make<LargeBuilding>(),
                                                    PowerUpKind::spreadCannon, "powerup"}));

TEST_F(ObstacleFixture, PowerUpOfAStillBuildingStaysPut) {
    const unsigned seed = seedDropping(true, make<SmallBuilding>(), game);
    SmallBuilding* const building = new SmallBuilding(60, 30);
    std::srand(seed);
    collide(building, tankType);
    const qv::Object* const powerUp = firstOfType(powerUpType);
    ASSERT_NE(powerUp, nullptr);
    EXPECT_FLOAT_EQ(powerUp->getVelocityY(), 0.0f);
    // Ten steps give a wrongly set speed time to show as a changed position.
    game.runSteps(10);
    EXPECT_EQ(powerUp->getPosition(), qv::Position(60, 30));
}

// The road of a cannon shell through the real loop: it flies up into a large rock, both explode
// and the score shows 3 in the same step.
TEST_F(ObstacleFixture, CannonShellFlyingIntoALargeRock) {
    LargeRock* const rock = new LargeRock(60, 20);
    (new PlayerCannonShot(60, 30))->setVelocityY(-2.0f);
    // The limit of ten steps ends the loop even if the shell never meets the rock; the check after
    // it then fails and the test does not hang.
    for (int step = 0; step < 10 && !isScheduled(rock); ++step) {
        game.runSteps(1);
    }
    EXPECT_TRUE(isScheduled(rock));
    EXPECT_EQ(score.getValue(), 3);
    EXPECT_EQ(sounds.played(), gunImpact);
    // The collision only scheduled the rock, so one more step is needed before it is out of the
    // world.
    game.runSteps(1);
    EXPECT_EQ(countOfType(largeRockType), 0);
}

struct LookCase {
    const char* name;
    Factory create;
    const char* spriteLabel;
    int frameDelay;
};

std::ostream& operator<<(std::ostream& out, const LookCase& c) {
    return out << c.name;
}

// Not based on ObstacleFixture, because each test starts its own Simulation: one with the game's
// data loaded, the other without.
class ObstacleLook : public ::testing::TestWithParam<LookCase> {};

TEST_P(ObstacleLook, SpriteAndStillPassable) {
    const LookCase& c = GetParam();
    Simulation game;
    const qv::Object* const obstacle = c.create(40, 12);
    EXPECT_EQ(obstacle->getSprite(), qv::ResourceManager::getInstance().findSprite(c.spriteLabel));
    // Needed beside the comparison above: if the label were unknown, both sides could be null and
    // still be equal.
    EXPECT_NE(obstacle->getSprite(), nullptr);
    EXPECT_EQ(obstacle->getFrameDelay(), c.frameDelay);
    EXPECT_EQ(obstacle->getCollisionKind(), qv::CollisionKind::passable);
    EXPECT_EQ(obstacle->getLayer(), 0);
    EXPECT_EQ(obstacle->getPosition(), qv::Position(40, 12));
    // An obstacle must register for no event itself; its steps arrive only once some other object
    // has subscribed to them.
    EXPECT_EQ(obstacle->getSubscriptionCount(), 0);
}

TEST_P(ObstacleLook, MissingSpriteIsLoggedAndTheObstacleStillWorks) {
    const LookCase& c = GetParam();
    // With the game data skipped no sprite is loaded, so each constructor runs into a missing one.
    Simulation game(Simulation::GameData::skip);
    qv::Object* const obstacle = c.create(40, 12);
    // The type name stands for both the class and its constructor, so the warning is expected to
    // begin with the name, two colons and the name again.
    const std::string warning =
        std::string(c.name) + "::" + c.name + "(): Warning! Sprite '" + c.spriteLabel + "' not found";
    EXPECT_TRUE(qvtest::LogLines::contains(warning)) << warning;
    EXPECT_EQ(obstacle->getSprite(), nullptr);
    EXPECT_EQ(obstacle->getTypeName(), c.name);
    // Drawing and stepping with a null sprite must simply get through; nothing is asserted about
    // what they show.
    obstacle->draw();
    game.runSteps(1);
    qvtest::ProbeObject* const shell = new qvtest::ProbeObject(qv::CollisionKind::intangible);
    // A cannon shot is the hit that breaks all ten kinds at once; a bullet only wears rocks and
    // buildings down, and the tank leaves a dragon tooth standing.
    shell->setTypeName(playerCannonShotType);
    obstacle->handleEvent(qv::EventCollision(shell, obstacle, obstacle->getPosition()));
    EXPECT_TRUE(qv::WorldManager::getInstance().isScheduledForDeletion(obstacle));
}

// Only the landmine has a frame delay, 5; the other kinds have 0.
INSTANTIATE_TEST_SUITE_P(
    Obstacles, ObstacleLook,
    ::testing::Values(LookCase{barbWireType, make<BarbWire>(), "barbwire", 0},
                      LookCase{tankTrapType, make<TankTrap>(), "tanktrap", 0},
                      LookCase{dragonToothType, make<DragonTooth>(), "dragontooth", 0},
                      LookCase{landmineType, make<Landmine>(), "landmine", 5},
                      LookCase{smallRockType, make<SmallRock>(), "smallrock", 0},
                      LookCase{mediumRockType, make<MediumRock>(), "mediumrock", 0},
                      LookCase{largeRockType, make<LargeRock>(), "largerock", 0},
                      LookCase{smallBuildingType, make<SmallBuilding>(), "smallbuilding", 0},
                      LookCase{mediumBuildingType, make<MediumBuilding>(), "mediumbuilding", 0},
                      LookCase{largeBuildingType, make<LargeBuilding>(), "largebuilding", 0}));

} // namespace
