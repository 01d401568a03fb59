/*
 * Follows the tank's health, lives and power-ups from creation to deletion. Hits and pick-ups
 * mostly reach it as collision events and change health or timers at once, while losing a life,
 * respawning and counting timers down happen in the steps run afterwards. A probe object
 * subscribed to the level-failed event stands in for the level and counts what the tank sends.
 * Tests therefore have to run a step between changing the health and checking lives or the
 * displays.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include <qv/loop/InputManager.h>
#include <qv/world/EventCollision.h>
#include <qv/world/EventKeyboard.h>
#include <qv/world/WorldManager.h>

#include "GameConstants.h"
#include "Simulation.h"
#include "SoundLog.h"
#include "WorldFixture.h"
#include "WorldQueries.h"
#include "hud/Health.h"
#include "hud/Lives.h"
#include "player/PowerUp.h"
#include "player/Tank.h"

namespace {

using qvtest::countOfType;

// Members are built in declaration order, so the simulation is running before the tank and the
// probe are created.
class TankLifeTest : public ::testing::Test {
protected:
    Simulation game;
    Tank* tank = new Tank;
    // Records the level events the tank sends.
    qvtest::ProbeObject* level = makeLevel();

    static qvtest::ProbeObject* makeLevel() {
        qvtest::ProbeObject* const probe = new qvtest::ProbeObject(qv::CollisionKind::intangible);
        probe->subscribe(levelFailedEventType);
        return probe;
    }

    // A hit by an object of typeName, reported as the world does: the tank moving into it.
    void hitBy(const std::string& typeName) { qvtest::collideWith(tank, typeName, qvtest::Mover::target); }

    // Reports the power-up as the mover and the tank as the one it ran into. The tank only
    // schedules it for deletion, so the returned pointer stays valid until the next step. The kind
    // is a plain int so that unknown values can be tried too.
    PowerUp* pickUp(int kind) {
        PowerUp* const powerUp = new PowerUp(kind, 10, 10);
        tank->handleEvent(qv::EventCollision(powerUp, tank, tank->getPosition()));
        return powerUp;
    }

    // Reaches the tank at once through its subscription, with no step run.
    void press(qv::Key key) {
        qv::InputManager::getInstance().broadcastEvent(qv::EventKeyboard(key, qv::KeyAction::pressed));
    }
};

TEST_F(TankLifeTest, StartsWithFullHealthAndThreeLives) {
    EXPECT_EQ(tank->getHealth(), 50);
    EXPECT_EQ(tank->getLives(), 3);
    EXPECT_EQ(tank->getTypeName(), tankType);
    EXPECT_EQ(tank->getLayer(), 3);
    EXPECT_EQ(tank->getFrameDelay(), 0);
    EXPECT_EQ(tank->getCollisionKind(), qv::CollisionKind::blocking);
    EXPECT_EQ(tank->getSubscriptionCount(), 4);
    // Creating a tank also creates its reticle.
    EXPECT_EQ(countOfType(reticleType), 1);
}

struct DamageCase {
    const char* typeName;
    int damage;
};

// Names the failing type in GoogleTest's output in place of the pointer and the number.
std::ostream& operator<<(std::ostream& out, const DamageCase& c) {
    return out << c.typeName;
}

class TankDamage : public TankLifeTest, public ::testing::WithParamInterface<DamageCase> {};

// The same damage is due whichever of the two objects moved, so it is charged once for each order.
// A landmine costs 5 each time and takes the health from 50 to 45 and then to 40.
TEST_P(TankDamage, EachHitCostsTheTypesDamage) {
    EXPECT_EQ(Tank::damageOf(GetParam().typeName), GetParam().damage);
    hitBy(GetParam().typeName);
    EXPECT_EQ(tank->getHealth(), healthPerLife - GetParam().damage);
    // The other party may be the mover as well.
    qv::Object* const other = new qv::Object;
    other->setTypeName(GetParam().typeName);
    tank->handleEvent(qv::EventCollision(other, tank, tank->getPosition()));
    EXPECT_EQ(tank->getHealth(), healthPerLife - 2 * GetParam().damage);
}

// The costs run from 1 to 5, so both hits together leave at least 40 health and no case comes near
// losing a life.
INSTANTIATE_TEST_SUITE_P(Harmful, TankDamage,
                         ::testing::Values(DamageCase{enemyGunShotType, 1}, DamageCase{smallRockType, 1},
                                           DamageCase{barbWireType, 1}, DamageCase{enemyRocketShotType, 2},
                                           DamageCase{smallBuildingType, 2}, DamageCase{dragonToothType, 2},
                                           DamageCase{enemyBombShotType, 3}, DamageCase{mediumRockType, 3},
                                           DamageCase{jeepType, 3}, DamageCase{largeRockType, 4},
                                           DamageCase{mediumBuildingType, 4}, DamageCase{tankTrapType, 4},
                                           DamageCase{enemyCannonShotType, 5}, DamageCase{largeBuildingType, 5},
                                           DamageCase{landmineType, 5}));

// The plain text "landmine" costs nothing although landmineType costs 5: the type name has to
// match the constant exactly, and a name that is not in the table does no damage.
INSTANTIATE_TEST_SUITE_P(Harmless, TankDamage,
                         ::testing::Values(DamageCase{playerGunShotType, 0}, DamageCase{playerCannonShotType, 0},
                                           DamageCase{footSoldierType, 0}, DamageCase{enemyTankType, 0},
                                           DamageCase{helicopterType, 0}, DamageCase{smallExplosionType, 0},
                                           DamageCase{"landmine", 0}, DamageCase{powerUpType, 0}));

TEST_F(TankLifeTest, ScenerySweepingThroughHitsAtEveryCell) {
    const qv::Box box = qv::worldBoxOf(tank);
    qvtest::ProbeObject* const wire =
        new qvtest::ProbeObject(qv::CollisionKind::passable, {tank->getPosition().x, box.corner.y - 1});
    wire->setTypeName(barbWireType);
    wire->setVelocityY(1.0f);
    game.runSteps(box.height + 1);
    EXPECT_EQ(tank->getHealth(), healthPerLife - box.height);
}

// The state expected right after one pick-up of this kind by a fresh tank. The health column
// starts from 50, so extra health gives 51 and may go above the full value.
struct PowerUpCase {
    int kind;
    bool tripleGun;
    bool rapidCannon;
    bool spreadCannon;
    int health;
};

std::ostream& operator<<(std::ostream& out, const PowerUpCase& c) {
    return out << "kind " << c.kind;
}

class TankPickUp : public TankLifeTest, public ::testing::WithParamInterface<PowerUpCase> {};

// At most one weapon flag is set per case, which also shows that a kind leaves the other weapons
// and their timers alone. Kind 7 has no effect at all, yet the power-up is still removed.
TEST_P(TankPickUp, AppliesTheKindAndRemovesThePowerUp) {
    const PowerUpCase& c = GetParam();
    const PowerUp* const powerUp = pickUp(c.kind);
    EXPECT_EQ(tank->isTripleGunActive(), c.tripleGun);
    EXPECT_EQ(tank->isRapidCannonActive(), c.rapidCannon);
    EXPECT_EQ(tank->isSpreadCannonActive(), c.spreadCannon);
    EXPECT_EQ(tank->getTripleGunTimer(), c.tripleGun ? powerUpDuration : 0);
    EXPECT_EQ(tank->getRapidCannonTimer(), c.rapidCannon ? powerUpDuration : 0);
    EXPECT_EQ(tank->getSpreadCannonTimer(), c.spreadCannon ? powerUpDuration : 0);
    EXPECT_EQ(tank->getHealth(), c.health);
    EXPECT_TRUE(qv::WorldManager::getInstance().isScheduledForDeletion(powerUp));
}

INSTANTIATE_TEST_SUITE_P(Kinds, TankPickUp,
                         ::testing::Values(PowerUpCase{0, true, false, false, 50},
                                           PowerUpCase{1, false, true, false, 50},
                                           PowerUpCase{2, false, false, true, 50},
                                           PowerUpCase{3, false, false, false, 51},
                                           PowerUpCase{7, false, false, false, 50}));

TEST_F(TankLifeTest, APowerUpIsCollectedOnlyOnce) {
    qvtest::SoundLog sounds;
    // The first touch takes the health to 51 and schedules the power-up for deletion. The second
    // comes with the tank as the mover and must add neither health nor another sound.
    PowerUp* const powerUp = pickUp(static_cast<int>(PowerUpKind::extraHealth));
    // Touched again before the world removes it.
    tank->handleEvent(qv::EventCollision(tank, powerUp, tank->getPosition()));
    EXPECT_EQ(tank->getHealth(), healthPerLife + 1);
    EXPECT_EQ(sounds.played(), std::vector<std::string>{"power-up-get"});
}

// Here the world itself has to detect the contact. Ten steps at one row each bring the power-up's
// position to the top row of the tank's box, and the two steps left over allow for its removal.
TEST_F(TankLifeTest, PowerUpDriftingIntoTheTankIsPickedUp) {
    const qv::Box box = qv::worldBoxOf(tank);
    PowerUp* const powerUp = new PowerUp(PowerUpKind::spreadCannon, tank->getPosition().x, box.corner.y - 10);
    powerUp->setVelocityY(1.0f);
    game.runSteps(12);
    EXPECT_TRUE(tank->isSpreadCannonActive());
    EXPECT_EQ(tank->getHealth(), healthPerLife);
    EXPECT_EQ(countOfType(powerUpType), 0);
}

// A second pick-up sets the timer back to the full duration instead of adding to the 100 steps
// already used up. Each kind has its own timer, so starting the rapid cannon leaves the triple gun
// running.
TEST_F(TankLifeTest, PickingUpAgainRestartsTheTimerAndKindsRunSideBySide) {
    pickUp(static_cast<int>(PowerUpKind::tripleGun));
    game.runSteps(100);
    EXPECT_EQ(tank->getTripleGunTimer(), powerUpDuration - 100);
    pickUp(static_cast<int>(PowerUpKind::tripleGun));
    pickUp(static_cast<int>(PowerUpKind::rapidCannon));
    EXPECT_EQ(tank->getTripleGunTimer(), powerUpDuration);
    EXPECT_EQ(tank->getRapidCannonTimer(), powerUpDuration);
    EXPECT_TRUE(tank->isTripleGunActive());
    EXPECT_TRUE(tank->isRapidCannonActive());
}

// The duration is spelt out: a test through powerUpDuration would follow the constant wherever it went.
TEST_F(TankLifeTest, TimedPowerUpEndsInItsFiveHundredAndFirstStep) {
    pickUp(static_cast<int>(PowerUpKind::spreadCannon));
    game.runSteps(500);
    // The timer reaches 0 in step 500 with the effect still on; the step that finds it at 0
    // switches the effect off. A timer of 0 therefore does not by itself mean that the power-up
    // has ended.
    EXPECT_TRUE(tank->isSpreadCannonActive());
    EXPECT_EQ(tank->getSpreadCannonTimer(), 0);
    game.runSteps(1);
    EXPECT_FALSE(tank->isSpreadCannonActive());
    EXPECT_EQ(tank->getSpreadCannonTimer(), 0);
}

TEST_F(TankLifeTest, LosingALifeRespawnsAtTheStartOutOfReach) {
    // The first two steps are spent on the move countdown, so six steps with D held move the tank
    // 4 columns. Without leaving the start, the respawn position would prove nothing.
    for (int i = 0; i < 6; ++i) {
        qv::InputManager::getInstance().broadcastEvent(qv::EventKeyboard(qv::Key::d, qv::KeyAction::held));
        game.runSteps(1);
    }
    ASSERT_NE(tank->getPosition(), tank->getStartPosition());
    tank->setHealth(1);
    hitBy(landmineType);
    // Health is not clamped at 0: 1 minus 5 gives -4. The life is taken in the next step, not by
    // the hit itself.
    EXPECT_EQ(tank->getHealth(), -4);

    game.runSteps(1);
    EXPECT_EQ(tank->getLives(), 2);
    EXPECT_EQ(tank->getHealth(), healthPerLife);
    EXPECT_EQ(tank->getPosition(), tank->getStartPosition());
    EXPECT_EQ(tank->getCollisionKind(), qv::CollisionKind::intangible);
    EXPECT_EQ(tank->getRespawnTimer(), 50);
    EXPECT_EQ(level->countOf(levelFailedEventType), 0);

    // Blinking: the blink frame on even timer values, the plain frame on odd ones.
    EXPECT_EQ(tank->turretFrame(), 8);
    game.runSteps(1);
    EXPECT_EQ(tank->turretFrame(), 0);

    // Nothing reaches it meanwhile.
    const qv::Box box = qv::worldBoxOf(tank);
    // The rock stops one row above the tank's box and enters it in the next step. It would cost 4
    // health if the tank could be hit.
    qv::Object* const rock = new qv::Object;
    rock->setTypeName(largeRockType);
    rock->setPosition(qv::Position(tank->getPosition().x, box.corner.y - 1));
    rock->setVelocityY(1.0f);

    // The timer stood at 49 after the blink check, so 47 steps bring it to 2, the last value at
    // which the tank is intangible.
    game.runSteps(47);
    EXPECT_EQ(tank->getRespawnTimer(), 2);
    EXPECT_EQ(tank->getCollisionKind(), qv::CollisionKind::intangible);
    EXPECT_EQ(tank->getHealth(), healthPerLife);
    // The tank turns solid again at 1, one step before the timer runs out.
    game.runSteps(1);
    EXPECT_EQ(tank->getCollisionKind(), qv::CollisionKind::blocking);
    EXPECT_EQ(tank->getRespawnTimer(), 1);
    game.runSteps(1);
    EXPECT_EQ(tank->getRespawnTimer(), 0);
    // Zero is even too, but a timer that has run out must show the plain frame.
    EXPECT_EQ(tank->turretFrame(), 0);
}

TEST_F(TankLifeTest, LastLifeLostFailsTheLevel) {
    Lives* const lives = new Lives;
    Health* const health = new Health;
    // Three lives allow two respawns, at 2 and 1 lives left, without a level-failed event. The
    // third loss sends exactly one.
    for (int expected = 2; expected >= 1; --expected) {
        tank->setHealth(0);
        game.runSteps(1);
        ASSERT_EQ(tank->getLives(), expected);
    }
    EXPECT_EQ(level->countOf(levelFailedEventType), 0);
    tank->setHealth(0);
    game.runSteps(1);
    EXPECT_EQ(level->countOf(levelFailedEventType), 1);
    // The displays must show the final zeros even though the tank does not respawn.
    EXPECT_EQ(lives->getValue(), 0);
    EXPECT_EQ(health->getValue(), 0);
    // No respawn without lives.
    EXPECT_EQ(tank->getHealth(), 0);
}

// The displays learn their values from the tank during a step, so a step has to run before each
// check. A medium rock costs 3, which turns 50 into 47.
TEST_F(TankLifeTest, ReportsHealthAndLivesEveryStep) {
    Lives* const lives = new Lives;
    Health* const health = new Health;
    game.runSteps(1);
    EXPECT_EQ(health->getValue(), 50);
    EXPECT_EQ(lives->getValue(), 3);
    hitBy(mediumRockType);
    game.runSteps(1);
    EXPECT_EQ(health->getValue(), 47);
}

TEST_F(TankLifeTest, QAbandonsTheLevel) {
    // Holding the key is not enough; the press itself abandons the level.
    qv::InputManager::getInstance().broadcastEvent(qv::EventKeyboard(qv::Key::q, qv::KeyAction::held));
    EXPECT_EQ(level->countOf(levelFailedEventType), 0);
    press(qv::Key::q);
    EXPECT_EQ(level->countOf(levelFailedEventType), 1);
}

TEST_F(TankLifeTest, TFiresAnEnemyBulletAtTheTank) {
    press(qv::Key::t);
    ASSERT_EQ(countOfType(enemyGunShotType), 1);
    // One step is enough for the bullet to reach the tank and cost its 1 health.
    game.runSteps(1);
    EXPECT_EQ(tank->getHealth(), healthPerLife - 1);
}

TEST_F(TankLifeTest, DeletingTheTankRemovesItsReticle) {
    // The tank takes its reticle along, so a single step must clear both.
    qv::WorldManager::getInstance().scheduleDeletion(tank);
    game.runSteps(1);
    EXPECT_EQ(countOfType(tankType), 0);
    EXPECT_EQ(countOfType(reticleType), 0);
}

} // namespace
