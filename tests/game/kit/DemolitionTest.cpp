/*
 * Checks for a range of opponents and terrain that being destroyed counts once, however many hits
 * land in the same step. One parameterized test creates the object, shells it, takes a snapshot of
 * the effects, then hits it twice more and expects the snapshot unchanged. This relies on the
 * object staying in the world until the next step runs.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <tuple>

#include "BattlefieldFixture.h"
#include "BossPlay.h"
#include "GameConstants.h"
#include "WorldQueries.h"
#include "bosses/PellixPowerCell.h"
#include "hud/Score.h"
#include "opponents/EnemyTank.h"
#include "opponents/FootSoldier.h"
#include "opponents/Helicopter.h"
#include "opponents/Jeep.h"
#include "opponents/Mortar.h"
#include "opponents/RocketSoldier.h"
#include "player/Tank.h"
#include "terrain/BarbWire.h"
#include "terrain/DragonTooth.h"
#include "terrain/Landmine.h"
#include "terrain/LargeBuilding.h"
#include "terrain/SmallRock.h"
#include "terrain/TankTrap.h"

namespace {

using qvtest::countOfType;

// The name is the object's type name and also the suffix of the test name, so it must be unique
// and made of characters GoogleTest accepts there. The create function is handed the fixture's
// tank for the opponents that take one; the others ignore it.
struct DestroyCase {
    const char* name;
    std::function<qv::Object*(Tank&)> create;
};

// Lets GoogleTest print a failing case by name instead of as raw bytes.
std::ostream& operator<<(std::ostream& out, const DestroyCase& c) {
    return out << c.name;
}

class DestroyedOnce : public qvtest::BattlefieldFixture, public ::testing::WithParamInterface<DestroyCase> {
protected:
    // Everything a destruction leaves behind or tells the rest of the game.
    auto aftermath() const {
        // Compared as one value, so one more explosion, power-up, point, death or sound is enough
        // to break the equality.
        return std::make_tuple(countOfType(smallExplosionType), countOfType(powerUpType), score.getValue(),
                               deaths.size(), played().size());
    }
};

// Two shells (or a shell and the tank) meeting the same object in one step: the first destroys it,
// the second finds nothing left to destroy.
TEST_P(DestroyedOnce, ASecondHitInTheSameStepAddsNothing) {
    qv::Object* const object = GetParam().create(tank);
    // Copied now, because the object is gone by the time its type is counted at the end.
    const std::string typeName = object->getTypeName();
    const auto untouched = aftermath();

    collide(object, playerCannonShotType);
    const auto destroyed = aftermath();
    // If the first hit had no effect, the equality further down would hold for an object that
    // simply ignores shells.
    ASSERT_NE(destroyed, untouched);
    EXPECT_EQ(countOfType(smallExplosionType), 1);

    collide(object, playerCannonShotType);
    collide(object, tankType);
    EXPECT_EQ(aftermath(), destroyed);

    // Removal waits for this step, which is why the object pointer could still be used for the
    // hits above.
    game.runSteps(1);
    EXPECT_EQ(countOfType(typeName), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Battlefield, DestroyedOnce,
    ::testing::Values(DestroyCase{footSoldierType, [](Tank& t) { return new FootSoldier(&t, 64, 20); }},
                      DestroyCase{rocketSoldierType, [](Tank& t) { return new RocketSoldier(&t, 64, 20); }},
                      DestroyCase{jeepType, [](Tank& t) { return new Jeep(&t, 64, 20); }},
                      DestroyCase{enemyTankType, [](Tank& t) { return new EnemyTank(&t, 64, 20); }},
                      DestroyCase{mortarType, [](Tank& t) { return new Mortar(&t, 64, 20); }},
                      DestroyCase{helicopterType, [](Tank&) { return new Helicopter(64, 20); }},
                      DestroyCase{pellixPowerCellType, [](Tank&) { return new PellixPowerCell(64, 20); }},
                      DestroyCase{smallRockType, [](Tank&) { return new SmallRock(64, 20); }},
                      DestroyCase{largeBuildingType, [](Tank&) { return new LargeBuilding(64, 20); }},
                      DestroyCase{barbWireType, [](Tank&) { return new BarbWire(64, 20); }},
                      DestroyCase{dragonToothType, [](Tank&) { return new DragonTooth(64, 20); }},
                      DestroyCase{tankTrapType, [](Tank&) { return new TankTrap(64, 20); }},
                      DestroyCase{landmineType, [](Tank&) { return new Landmine(64, 20); }}),
    [](const ::testing::TestParamInfo<DestroyCase>& info) { return std::string(info.param.name); });

} // namespace
