/*
 * Checks that a small explosion lives for as many steps as its sprite has frames and then leaves
 * the world by itself. The fixture supplies loaded game data; the last test leaves it out to reach
 * the fallback of a single step.
 */
#include <gtest/gtest.h>

#include <qv/core/Event.h>
#include <qv/resources/ResourceManager.h>
#include <qv/resources/Sprite.h>
#include <qv/world/WorldManager.h>

#include "GameConstants.h"
#include "LogLines.h"
#include "Simulation.h"
#include "kit/SmallExplosion.h"

namespace {

// Looks for the pointer among the world's objects, so it can also be asked about an explosion that
// has already been removed.
bool inWorld(const qv::Object* object) {
    return qv::WorldManager::getInstance().objects().contains(object);
}

class SmallExplosionTest : public ::testing::Test {
protected:
    Simulation game;
};

TEST_F(SmallExplosionTest, ShowsEachFrameOnceThenLeaves) {
    const qv::Sprite* const sprite = qv::ResourceManager::getInstance().findSprite("smallexplosion");
    ASSERT_NE(sprite, nullptr);
    const int frames = sprite->getFrameCount();
    // With a single frame the check before the final step would run no steps at all, and the
    // result would match the lifetime without a sprite.
    ASSERT_GT(frames, 1);

    SmallExplosion* const explosion = new SmallExplosion(60, 20);
    EXPECT_EQ(explosion->getSprite(), sprite);
    EXPECT_EQ(explosion->getTimeToLive(), frames);
    EXPECT_FALSE(explosion->isTangible());
    EXPECT_EQ(explosion->getTypeName(), smallExplosionType);

    // A sprite of 5 frames would still be showing after 4 steps, not even scheduled for deletion,
    // and be gone after the fifth.
    game.runSteps(frames - 1);
    ASSERT_TRUE(inWorld(explosion));
    EXPECT_FALSE(qv::WorldManager::getInstance().isScheduledForDeletion(explosion));
    EXPECT_EQ(explosion->getPosition(), qv::Position(60, 20));

    // Scheduled by the step event and gone in the same step's world update.
    game.runSteps(1);
    EXPECT_FALSE(inWorld(explosion));
}

TEST_F(SmallExplosionTest, IgnoresEverythingButSteps) {
    SmallExplosion* const explosion = new SmallExplosion(60, 20);
    const int before = explosion->getTimeToLive();
    // A plain event is reported as not handled and must not use up any of the lifetime.
    EXPECT_EQ(explosion->handleEvent(qv::Event()), 0);
    EXPECT_EQ(explosion->getTimeToLive(), before);
}

TEST(SmallExplosionWithoutSprite, WarnsAndLastsOneStep) {
    // No game data means no sprite to take the frame count from.
    Simulation game(Simulation::GameData::skip);
    SmallExplosion* const explosion = new SmallExplosion(60, 20);
    EXPECT_TRUE(qvtest::LogLines::contains(
        "SmallExplosion::SmallExplosion(): Warning! Sprite 'smallexplosion' not found"));
    EXPECT_EQ(explosion->getSprite(), nullptr);
    game.runSteps(1);
    EXPECT_FALSE(inWorld(explosion));
}

} // namespace
