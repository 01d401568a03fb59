/*
 * Checks what a power-up shows and how it behaves when left alone. The parameterised cases build
 * power-ups with the game data loaded and compare sprite and starting state with a table, while
 * the two plain tests cover one without a sprite and one outside the world. A Simulation has to be
 * alive before an object is created, so each test sets one up first.
 */
#include <gtest/gtest.h>

#include <string>

#include <qv/resources/ResourceManager.h>
#include <qv/world/EventCollision.h>
#include <qv/world/WorldManager.h>

#include "GameConstants.h"
#include "LogLines.h"
#include "Simulation.h"
#include "player/PowerUp.h"
#include "player/Tank.h"

namespace {

struct KindCase {
    int kind;
    const char* spriteLabel;
};

class PowerUpLooks : public ::testing::TestWithParam<KindCase> {
protected:
    Simulation game;
};

TEST_P(PowerUpLooks, ShowsTheSpriteOfItsKind) {
    const KindCase& c = GetParam();
    const PowerUp* const powerUp = new PowerUp(c.kind, 10, 12);
    // A missing label would make both sides null and let the comparison pass, so the lookup is
    // asserted first.
    const qv::Sprite* const expected = qv::ResourceManager::getInstance().findSprite(c.spriteLabel);
    ASSERT_NE(expected, nullptr);
    EXPECT_EQ(powerUp->getSprite(), expected);
    EXPECT_EQ(powerUp->getFrameDelay(), 3);
    EXPECT_EQ(powerUp->getKind(), c.kind);
    EXPECT_EQ(powerUp->getTypeName(), powerUpType);
    EXPECT_EQ(powerUp->getPosition(), qv::Position(10, 12));
    EXPECT_EQ(powerUp->getCollisionKind(), qv::CollisionKind::blocking);
    EXPECT_EQ(powerUp->getLayer(), 0);
    EXPECT_FLOAT_EQ(powerUp->getVelocityY(), 0.0f);
}

// Kind 2 and the unknown kinds 7 and -1 share "powerup". getKind() still returns 7 or -1
// unchanged, so the fallback affects the look alone.
INSTANTIATE_TEST_SUITE_P(EveryKind, PowerUpLooks,
                         ::testing::Values(KindCase{0, "powerup2"}, KindCase{1, "powerup1"},
                                           KindCase{2, "powerup"}, KindCase{3, "powerup3"},
                                           KindCase{7, "powerup"}, KindCase{-1, "powerup"}));

TEST(PowerUpWithoutSprite, WarnsNamingTheLabelAndCanStillBePickedUp) {
    Simulation game(Simulation::GameData::skip);
    PowerUp* const powerUp = new PowerUp(PowerUpKind::rapidCannon, 10, 12);
    EXPECT_TRUE(qvtest::LogLines::contains("PowerUp::PowerUp(): Warning! Sprite 'powerup1' not found"));
    EXPECT_EQ(powerUp->getSprite(), nullptr);
    EXPECT_EQ(powerUp->getTypeName(), powerUpType);

    Tank* const tank = new Tank;
    // Handing the collision straight to the tank tests the pick-up without moving either object.
    tank->handleCollision(qv::EventCollision(tank, powerUp, powerUp->getPosition()));
    EXPECT_TRUE(tank->isRapidCannonActive());
    EXPECT_TRUE(qv::WorldManager::getInstance().isScheduledForDeletion(powerUp));
}

TEST(PowerUpBehaviour, IgnoresEveryEventAndStaysBelowTheWorld) {
    Simulation game;
    const qv::Box bounds = qv::WorldManager::getInstance().getWorldBounds();
    // From row bounds.height, three steps at one row each end at bounds.height + 3.
    PowerUp* const powerUp = new PowerUp(PowerUpKind::tripleGun, 10, bounds.height);
    powerUp->setVelocityY(1.0f);
    game.runSteps(3);
    // Nobody picked it up: it drifts on outside the world rather than vanishing.
    EXPECT_TRUE(qv::WorldManager::getInstance().objects().contains(powerUp));
    EXPECT_EQ(powerUp->getPosition().y, bounds.height + 3);
}

} // namespace
