/*
 * Tests how an Egg turns into a vehicle once it reaches row zero and then removes itself. The
 * fixture starts a Simulation, silences the sounds and creates a Tank to hand to each egg. A test
 * then either sends the egg a step event directly, which shows the vehicle before anything moves,
 * or runs whole steps, which show the timing. Removal takes two stages: the egg is first scheduled
 * for deletion and leaves the world during a later step.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include <qv/world/EventCollision.h>
#include <qv/world/EventStep.h>
#include <qv/world/WorldManager.h>

#include "GameConstants.h"
#include "Simulation.h"
#include "WorldQueries.h"
#include "kit/SoundCue.h"
#include "opponents/Egg.h"
#include "player/Tank.h"

namespace {

using qvtest::objectsOfType;

class EggFixture : public ::testing::Test {
protected:
    EggFixture() {
        // Quiet rotors: a hatched helicopter starts its sound.
        SoundCue::setObserver([](const std::string&, SoundCue::Action) {});
    }
    // The observer is static and would outlive the fixture, so it is cleared here to keep it out
    // of later tests.
    ~EggFixture() override { SoundCue::setObserver(nullptr); }

    static bool isScheduled(const qv::Object* object) {
        return qv::WorldManager::getInstance().isScheduledForDeletion(object);
    }

    Simulation game;
    Tank& tank = *new Tank(); // also opens the step event the egg acts on
};

struct HatchCase {
    const char* kind;
    // Expected cell of the vehicle for an egg at (50, 0): the helicopter appears one row lower,
    // the enemy tank five, the others on the egg's own cell.
    qv::Position at;
    float velocityX;
    float velocityY;
};

std::ostream& operator<<(std::ostream& out, const HatchCase& c) {
    return out << c.kind;
}

class EggHatching : public EggFixture, public ::testing::WithParamInterface<HatchCase> {};

// The egg waits at (50, 0) drifting at 0.2 rows a step, like the scenery.
TEST_P(EggHatching, RowZeroHatchesTheNamedVehicleWithItsVelocity) {
    const HatchCase& c = GetParam();
    Egg* const egg = new Egg(&tank, c.kind, 50, 0);
    egg->setVelocityY(0.2f);
    EXPECT_EQ(egg->getCollisionKind(), qv::CollisionKind::intangible);
    // The egg does not carry the vehicle's type name, so the query for c.kind below finds only
    // what hatched.
    EXPECT_EQ(egg->getTypeName(), "Object");
    EXPECT_EQ(egg->handleEvent(qv::EventStep()), 1);
    EXPECT_TRUE(isScheduled(egg));
    const std::vector<qv::Object*> hatched = objectsOfType(c.kind);
    ASSERT_EQ(hatched.size(), 1u);
    EXPECT_EQ(hatched[0]->getPosition(), c.at);
    EXPECT_FLOAT_EQ(hatched[0]->getVelocityX(), c.velocityX);
    EXPECT_FLOAT_EQ(hatched[0]->getVelocityY(), c.velocityY);
    game.runSteps(1);
    EXPECT_FALSE(qv::WorldManager::getInstance().objects().contains(egg));
}

INSTANTIATE_TEST_SUITE_P(Kinds, EggHatching,
                         ::testing::Values(HatchCase{jeepType, {50, 0}, 0.0f, 0.4f},
                                           HatchCase{bomberType, {50, 0}, 0.0f, 1.0f},
                                           HatchCase{helicopterType, {50, 1}, 1.0f, 0.0f},
                                           HatchCase{enemyTankType, {50, 5}, 0.0f, 0.2f}));

// In steps 1 to 6 the egg still sees row -1; the sixth leaves it on row 0, and the seventh hatches
// it.
TEST_F(EggFixture, WaitsAboveTheWorldAndHatchesOnTheStepItReachesRowZero) {
    Egg* const egg = new Egg(&tank, jeepType, 50, -1);
    egg->setVelocityY(0.2f);
    // The world moves a 0.2 drifter on its sixth step, after the egg has looked at its row.
    for (int step = 1; step <= 6; ++step) {
        game.runSteps(1);
        EXPECT_TRUE(objectsOfType(jeepType).empty()) << "step " << step;
    }
    EXPECT_EQ(egg->getPosition().y, 0);
    game.runSteps(1);
    ASSERT_EQ(objectsOfType(jeepType).size(), 1u);
    EXPECT_FLOAT_EQ(objectsOfType(jeepType)[0]->getVelocityY(), 0.4f);
}

TEST_F(EggFixture, UnknownKindRemovesItselfWithoutHatching) {
    const int before = qv::WorldManager::getInstance().getObjectCount();
    // Row 3 is already past the hatching row, so only the unknown kind can keep a vehicle from
    // appearing.
    Egg* const egg = new Egg(&tank, "jeep", 50, 3);
    egg->handleEvent(qv::EventStep());
    EXPECT_TRUE(isScheduled(egg));
    // The one extra object is the egg, still waiting for deletion; a hatched vehicle would make it
    // before + 2.
    EXPECT_EQ(qv::WorldManager::getInstance().getObjectCount(), before + 1);
    game.runSteps(1);
    EXPECT_EQ(qv::WorldManager::getInstance().getObjectCount(), before);
}

TEST_F(EggFixture, ActsOnStepsOnly) {
    Egg* const egg = new Egg(&tank, bomberType, 50, 3);
    // At row 3 a step would hatch this egg, so the 0 and the missing deletion show that the
    // collision was ignored.
    EXPECT_EQ(egg->handleEvent(qv::EventCollision(&tank, egg, egg->getPosition())), 0);
    EXPECT_FALSE(isScheduled(egg));
    EXPECT_EQ(egg->getKind(), bomberType);
    egg->draw(); // no window: drawing the glyph is refused quietly
}

} // namespace
