/*
 * Runs the same tests on Tuvane, Borzan and Pellix through a table of functions that build a boss,
 * bring out its spawns, reach its slots and defeat it. A probe object in the world records the
 * score changes and level-complete events, so a test can check what a boss announces and in which
 * order. Scheduling a boss for deletion and removing it are separate moments: the announcements
 * belong to the removal, one step later. The last test builds the bosses and a power cell without
 * sprite data and checks the logged warnings.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <qv/world/EventView.h>
#include <qv/world/WorldManager.h>

#include "BossPlay.h"
#include "GameConstants.h"
#include "LogLines.h"
#include "Simulation.h"
#include "WorldFixture.h"
#include "WorldQueries.h"
#include "bosses/Borzan.h"
#include "bosses/Pellix.h"
#include "bosses/PellixPowerCell.h"
#include "bosses/Tuvane.h"
#include "events/EventFootSoldierDeath.h"
#include "player/Tank.h"

namespace {

using qvtest::countOfType;

// What the three bosses have in common, told once per boss.
struct BossCase {
    // Serves both as the type name counted in the world and as the test's name suffix, so it must
    // be unique and made of letters, digits or underscores.
    const char* name;
    std::function<qv::Object*(Tank*, qv::Position)> make;
    int arrivalRow;
    int score;
    // The type of what the boss sends out, and how to make it send some.
    const char* spawnType;
    std::function<void(qv::Object*, Simulation&)> bringOutSpawns;
    // Returns a reference to the boss's own slots, so a test sees them change after later events.
    // The lambdas in the table spell out the reference return type, since a deduced one would
    // return a copy.
    std::function<const SpawnSlots&(const qv::Object*)> slotsOf;
    // Must leave the boss scheduled for deletion but not yet removed; the test runs the removing
    // step itself.
    std::function<void(qv::Object*, Simulation&)> defeat;
};

std::ostream& operator<<(std::ostream& out, const BossCase& c) {
    return out << c.name;
}

const BossCase bossCases[] = {
    {tuvaneType, [](Tank* target, qv::Position at) { return new Tuvane(target, at.x, at.y); }, 12, 100,
     footSoldierType,
     [](qv::Object* boss, Simulation& game) {
         game.runSteps(5);
         bossplay::bringDown(boss, Tuvane::arrivalRow, game);
     },
     [](const qv::Object* boss) -> const SpawnSlots& {
         // The cast holds because a row's functions are only given the boss that the same row's
         // make built; the other rows rely on this too.
         return static_cast<const Tuvane*>(boss)->getSoldiers();
     },
     [](qv::Object* boss, Simulation& game) { bossplay::defeat(static_cast<Tuvane*>(boss), game); }},
    {borzanType, [](Tank* target, qv::Position at) { return new Borzan(target, at.x, at.y); }, 12, 250,
     enemyTankType,
     [](qv::Object* boss, Simulation& game) {
         bossplay::bringDown(boss, Borzan::arrivalRow, game);
         // The escort tank comes out on the ninth step after the arrival step, as BorzanTest pins
         // down, so ten steps are enough.
         game.runSteps(10);
     },
     [](const qv::Object* boss) -> const SpawnSlots& {
         return static_cast<const Borzan*>(boss)->getEscort();
     },
     [](qv::Object* boss, Simulation& game) { bossplay::defeat(static_cast<Borzan*>(boss), game); }},
    {pellixType, [](Tank*, qv::Position at) { return new Pellix(at.x, at.y); }, 15, 100, pellixPowerCellType,
     [](qv::Object*, Simulation&) {},
     [](const qv::Object* boss) -> const SpawnSlots& { return static_cast<const Pellix*>(boss)->getCells(); },
     [](qv::Object* boss, Simulation& game) { bossplay::defeat(static_cast<Pellix*>(boss), game); }},
};

// Stands in for the level: records the score changes and the level events it hears, in order.
class LevelProbe : public qvtest::ProbeObject {
public:
    LevelProbe() : ProbeObject(qv::CollisionKind::intangible) {
        subscribe(qv::viewEventType);
        subscribe(levelCompleteEventType);
        // Captures this, so the handler lives in the very object it records into.
        onEvent = [this](ProbeObject&, const qv::Event& event) { record(event); };
    }

    // "score +N" and "levelcomplete" entries.
    std::vector<std::string> heard;

private:
    void record(const qv::Event& event) {
        if (event.getTypeName() == levelCompleteEventType) {
            heard.push_back(levelCompleteEventType);
        } else if (event.getTypeName() == qv::viewEventType) {
            const qv::EventView& view = static_cast<const qv::EventView&>(event);
            // Views with another label are passed over, so heard holds only score changes and
            // level completions. A score change of 100 is kept as "score +100".
            if (view.getLabel() == scoreLabel) {
                heard.push_back("score +" + std::to_string(view.getValue()));
            }
        }
    }
};

// The members are built in this order: the simulation first, then the tank that make needs, and
// the probe before the boss, so that it is listening from the boss's first moment.
class BossTest : public ::testing::TestWithParam<BossCase> {
protected:
    Simulation game;
    Tank* tank = new Tank;
    LevelProbe* level = new LevelProbe;
    qv::Object* boss = GetParam().make(tank, qv::Position(64, 0));
};

// The stop needs a row strictly greater than the arrival row. For a boss with arrival row 12, a
// step on row 12 leaves the velocity at 0.2, while a step on row 13 sets it to zero and leaves the
// boss on row 13.
TEST_P(BossTest, StopsOnlyPastItsArrivalRow) {
    boss->setVelocityY(0.2f);
    boss->setPosition(qv::Position(64, GetParam().arrivalRow));
    game.runSteps(1);
    EXPECT_FLOAT_EQ(boss->getVelocityY(), 0.2f);

    boss->setPosition(qv::Position(64, GetParam().arrivalRow + 1));
    game.runSteps(1);
    EXPECT_FLOAT_EQ(boss->getVelocityY(), 0.0f);
    EXPECT_EQ(boss->getPosition().y, GetParam().arrivalRow + 1);
}

TEST_P(BossTest, ForgetsASpawnThatReportsItsEnd) {
    GetParam().bringOutSpawns(boss, game);
    const SpawnSlots& slots = GetParam().slotsOf(boss);
    int slot = 0;
    // Which slot fills first differs from boss to boss, so the test takes the first occupied one.
    // The assertion after the loop keeps at() from being called past the last slot.
    while (slot < slots.getCount() && slots.isEmpty(slot)) {
        ++slot;
    }
    ASSERT_LT(slot, slots.getCount());
    qv::Object* const victim = slots.at(slot);
    qv::WorldManager& world = qv::WorldManager::getInstance();

    // An end reported for an object the boss never sent out must leave the slots as they are.
    qv::Object* const stranger = new qv::Object;
    world.broadcastEvent(EventFootSoldierDeath(stranger));
    EXPECT_EQ(slots.at(slot), victim);

    world.broadcastEvent(EventFootSoldierDeath(victim));
    EXPECT_TRUE(slots.isEmpty(slot));
    // The victim itself is left to the world: reporting an end is not a removal.
    EXPECT_TRUE(world.objects().contains(victim));
}

TEST_P(BossTest, RemovedWithHitPointsLeftTakesItsSpawnsAndAnnouncesNothing) {
    GetParam().bringOutSpawns(boss, game);
    ASSERT_GT(countOfType(GetParam().spawnType), 0);
    // Drops whatever was heard while the spawns came out, so the final check covers the removal
    // alone.
    level->heard.clear();

    qv::WorldManager::getInstance().scheduleDeletion(boss);
    game.runSteps(1);

    EXPECT_EQ(countOfType(GetParam().name), 0);
    EXPECT_EQ(countOfType(GetParam().spawnType), 0);
    EXPECT_TRUE(level->heard.empty());
}

TEST_P(BossTest, DefeatedScoresThenWinsTheLevelWhenTheWorldRemovesIt) {
    GetParam().bringOutSpawns(boss, game);
    GetParam().defeat(boss, game);
    ASSERT_TRUE(qv::WorldManager::getInstance().isScheduledForDeletion(boss));
    // Nothing is announced before the world actually removes the boss.
    EXPECT_EQ(level->countOf(levelCompleteEventType), 0);
    // Points heard during the fight are dropped here; the exact comparison below then covers only
    // what the removal step announces.
    level->heard.clear();

    game.runSteps(1);

    EXPECT_EQ(countOfType(GetParam().name), 0);
    EXPECT_EQ(countOfType(GetParam().spawnType), 0);
    const std::vector<std::string> expected = {"score +" + std::to_string(GetParam().score),
                                               levelCompleteEventType};
    // Comparing whole vectors checks the order as well, score before level completion, and that
    // neither comes twice.
    EXPECT_EQ(level->heard, expected);
}

INSTANTIATE_TEST_SUITE_P(Bosses, BossTest, ::testing::ValuesIn(bossCases),
                         [](const ::testing::TestParamInfo<BossCase>& info) { return info.param.name; });

// The four classes without their pictures.
struct SpriteCase {
    const char* line;
    std::function<void()> make;
};

TEST(BossSprites, MissingSpriteIsLoggedAndTheObjectStillWorks) {
    // Starts the simulation without the game's data, so the sprite lookups in the constructors
    // fail and log their warnings.
    Simulation game(Simulation::GameData::skip);
    const SpriteCase cases[] = {
        {"Tuvane::Tuvane(): Warning! Sprite 'tuvane' not found", [] { new Tuvane(nullptr, 64, 20); }},
        {"Borzan::Borzan(): Warning! Sprite 'borzan' not found", [] { new Borzan(nullptr, 64, 20); }},
        {"Pellix::Pellix(): Warning! Sprite 'pellix' not found", [] { new Pellix(64, 20); }},
        {"PellixPowerCell::PellixPowerCell(): Warning! Sprite 'pellixpowercell' not found",
         [] { new PellixPowerCell(64, 20); }},
    };
    for (const SpriteCase& c : cases) {
        c.make();
        EXPECT_TRUE(qvtest::LogLines::contains(c.line)) << c.line;
    }
    // Stepping and drawing without sprites.
    game.runSteps(30);
    // The three bosses were built on row 20, already past their arrival rows, and must all still
    // be in the world after the steps.
    EXPECT_EQ(countOfType(tuvaneType), 1);
    EXPECT_EQ(countOfType(borzanType), 1);
    EXPECT_EQ(countOfType(pellixType), 1);
}

} // namespace
