/*
 * Checks that a handle to the tank turns null once the world has deleted the tank, and that
 * opponents relying on such a handle then leave without side effects. A handle tells two kinds of
 * null apart: one that had no tank to begin with is not gone, one whose tank was deleted is.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <qv/world/WorldManager.h>

#include "BattlefieldFixture.h"
#include "BossPlay.h"
#include "GameConstants.h"
#include "WorldQueries.h"
#include "hud/Score.h"
#include "opponents/EnemyTank.h"
#include "opponents/FootSoldier.h"
#include "opponents/Jeep.h"
#include "opponents/Mortar.h"
#include "opponents/RocketSoldier.h"
#include "player/Tank.h"
#include "player/TankHandle.h"

namespace {

using TankHandleTest = qvtest::BattlefieldFixture;

TEST_F(TankHandleTest, ReadsTheTankUntilTheWorldDeletesIt) {
    const TankHandle none;
    const TankHandle handle(&tank);
    const TankHandle copy = handle;
    EXPECT_EQ(none.get(), nullptr);
    EXPECT_FALSE(none.isGone());
    EXPECT_EQ(copy.get(), &tank);
    EXPECT_FALSE(copy.isGone());

    qv::WorldManager::getInstance().scheduleDeletion(&tank);
    // Scheduling alone changes nothing for the handle; the tank stays readable until the step that
    // removes it.
    EXPECT_EQ(handle.get(), &tank);
    game.runSteps(1);
    EXPECT_EQ(handle.get(), nullptr);
    EXPECT_TRUE(handle.isGone());
    EXPECT_EQ(copy.get(), nullptr);
}

// Whatever fought a tank that is gone leaves at its next step, without a fight: no explosion, no
// score, no death report.
TEST_F(TankHandleTest, OpponentsWhoseTankIsGoneLeaveQuietly) {
    const std::function<qv::Object*(Tank*)> opponents[] = {
        [](Tank* t) { return new FootSoldier(t, 64, 20); },
        [](Tank* t) { return new RocketSoldier(t, 64, 20); },
        [](Tank* t) { return new Jeep(t, 64, 20); },
        [](Tank* t) { return new EnemyTank(t, 64, 20); },
        [](Tank* t) { return new Mortar(t, 64, 20); },
    };
    for (const auto& create : opponents) {
        create(&tank);
    }
    // Without a tank from the start, they stay and hold fire.
    for (const auto& create : opponents) {
        create(nullptr);
    }
    // Counted after both groups are created, so the five opponents without a tank must still be
    // there at the end.
    const int before = qv::WorldManager::getInstance().getObjectCount();
    qv::WorldManager::getInstance().scheduleDeletion(&tank);
    // The first step removes the tank, and the second gives its opponents time to notice and be
    // removed as well.
    game.runSteps(2);

    EXPECT_EQ(qv::WorldManager::getInstance().getObjectCount(), before - 1 - 5 - 1); // tank, 5, reticle
    EXPECT_EQ(qvtest::countOfType(smallExplosionType), 0);
    EXPECT_EQ(score.getValue(), 0);
    EXPECT_TRUE(deaths.empty());
}

} // namespace
