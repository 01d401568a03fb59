/*
 * Ends levels in different ways and checks that the outcome is reported once, with the right
 * score, and that the world then holds exactly what it held before the level. A probe standing in
 * for the controller records outcomes and score changes, and a snapshot taken just before the
 * level is created serves as the reference. The parameterized tests run each of the three levels
 * to victory or surrender, with the battlefield empty or full. The others concentrate on a final
 * step in which several things happen at once.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <SFML/Window/Keyboard.hpp>

#include <qv/world/EventKeyboard.h>
#include <qv/world/EventView.h>
#include <qv/world/WorldManager.h>

#include "BossPlay.h"
#include "FakeInputSource.h"
#include "GameConstants.h"
#include "Simulation.h"
#include "WorldFixture.h"
#include "WorldQueries.h"
#include "events/EventLevelComplete.h"
#include "events/EventLevelFailed.h"
#include "events/EventLevelHandled.h"
#include "hud/Score.h"
#include "levels/Level.h"
#include "levels/LevelOne.h"
#include "levels/LevelThree.h"
#include "levels/LevelTwo.h"
#include "opponents/Egg.h"
#include "player/Tank.h"

namespace {

using qvtest::countOfType;

// Stands in for the game controller, which exists before any level: records what it hears.
class ControllerProbe : public qvtest::ProbeObject {
public:
    // Intangible, so the probe takes no part in collisions. It subscribes on construction, which
    // lets it hear a level created right after it.
    ControllerProbe() : ProbeObject(qv::CollisionKind::intangible) {
        subscribe(levelHandledEventType);
        subscribe(levelCompleteEventType);
        subscribe(qv::viewEventType);
        // The handler keeps a pointer to this probe, so the probe must not be copied or moved. A
        // test that assigns its own handler also switches this recording off.
        onEvent = [this](ProbeObject&, const qv::Event& event) { record(event); };
    }

    // Completed flag and score of each reported outcome, in order of arrival.
    std::vector<std::pair<bool, int>> handled;
    int levelCompletes = 0;
    // Every score change, in order.
    std::vector<int> scoreChanges;

private:
    // The type name decides which cast is valid, so each cast stays inside its own branch.
    void record(const qv::Event& event) {
        const std::string& type = event.getTypeName();
        if (type == levelHandledEventType) {
            const EventLevelHandled& outcome = static_cast<const EventLevelHandled&>(event);
            handled.emplace_back(outcome.isCompleted(), outcome.getScore());
        } else if (type == levelCompleteEventType) {
            ++levelCompletes;
        } else if (type == qv::viewEventType) {
            const qv::EventView& view = static_cast<const qv::EventView&>(event);
            // Other displays send view events as well; only those labelled for the score are kept.
            if (view.getLabel() == scoreLabel) {
                scoreChanges.push_back(view.getValue());
            }
        }
    }
};

using WorldContents = std::vector<std::pair<const qv::Object*, int>>;

// Lists address and id of each object in the world's own order. The id helps tell an old object
// from a new one that happens to get the same address, and comparing two lists also compares their
// order.
WorldContents worldContents() {
    WorldContents contents;
    for (const qv::Object* object : qv::WorldManager::getInstance().objects()) {
        contents.emplace_back(object, object->getId());
    }
    return contents;
}

// What differs between the levels. The defeat function takes a plain object and casts it to the
// boss of its level, so it must be paired with the matching level number.
struct LevelCase {
    const char* name;
    int number; // of the level, for Level::create
    const char* bossType;
    int bossScore;
    int bossArrivalRow;
    std::function<void(qv::Object*, Simulation&)> defeat;
};

std::ostream& operator<<(std::ostream& out, const LevelCase& c) {
    return out << c.name;
}

const LevelCase levelCases[] = {
    {levelOneType, 1, tuvaneType, 100, Tuvane::arrivalRow,
     [](qv::Object* boss, Simulation& game) { bossplay::defeat(static_cast<Tuvane*>(boss), game); }},
    {levelTwoType, 2, borzanType, 250, Borzan::arrivalRow,
     [](qv::Object* boss, Simulation& game) { bossplay::defeat(static_cast<Borzan*>(boss), game); }},
    {levelThreeType, 3, pellixType, 100, Pellix::arrivalRow,
     [](qv::Object* boss, Simulation& game) { bossplay::defeat(static_cast<Pellix*>(boss), game); }},
};

class LevelEnd : public ::testing::TestWithParam<LevelCase> {
protected:
    Simulation game;
    qvtest::FakeInputSource input;
    ControllerProbe* controller = new ControllerProbe;
    // Anything else that was there before the level.
    qvtest::ProbeObject* bystander = new qvtest::ProbeObject(qv::CollisionKind::intangible);
    // The order of these members matters: the snapshot has to include the controller and the
    // bystander but nothing of the level, which is created next.
    const WorldContents before = worldContents();
    Level* level = Level::create(GetParam().number);

    LevelEnd() { input.install(); }

    // Relies on each level placing its boss last.
    qv::Object* boss() const {
        const qv::ObjectList& placed = level->getLevelObjects();
        return placed.at(placed.getCount() - 1);
    }

    // One step is enough for the key to be read and the level to end.
    void giveUp() {
        input.tapKey(sf::Keyboard::Q);
        game.runSteps(1);
    }

    // Defeating the boss only schedules its removal; the extra step carries it out and so ends the
    // level.
    void win() {
        GetParam().defeat(boss(), game);
        game.runSteps(1);
    }

    // Hatches every spawner now, brings the boss down and lets the battle run: the world fills
    // with vehicles, soldiers and shots aimed at the tank, and bombers flying on below the world.
    void fillTheBattlefield() {
        // The tank must outlast the battle; the level is to end the test's way.
        level->getTank()->setHealth(1000000);
        for (qv::Object* object : level->getLevelObjects()) {
            // Only the spawners are moved, each to row 0 in its own column; other placed objects
            // stay where they are.
            if (dynamic_cast<Egg*>(object) != nullptr) {
                object->setPosition(qv::Position(object->getPosition().x, 0));
            }
        }
        bossplay::bringDown(boss(), GetParam().bossArrivalRow, game);
        game.runSteps(200);
    }

    // Counts objects of the type whose position is outside the world on any side, not just below
    // it.
    static int countBelowTheWorld(const char* typeName) {
        const qv::WorldManager& world = qv::WorldManager::getInstance();
        int count = 0;
        for (const qv::Object* object : world.objects()) {
            count += object->getTypeName() == typeName && !world.isInsideWorld(object->getPosition()) ? 1 : 0;
        }
        return count;
    }
};

TEST_P(LevelEnd, DefeatedBossWinsOnceWithItsPointsInTheScore) {
    level->getScoreView()->setValue(40);
    GetParam().defeat(boss(), game);
    // Read after the fight, because points may have been added on the way. If the score were still
    // 40, a boss worth 100 would make the reported score 140.
    const int scoreBeforeRemoval = level->getScoreView()->getValue();
    // Forgets the changes made so far, so that the list ends up with the boss's points alone.
    controller->scoreChanges.clear();

    game.runSteps(1);

    const std::vector<std::pair<bool, int>> expected = {{true, scoreBeforeRemoval + GetParam().bossScore}};
    EXPECT_EQ(controller->handled, expected);
    EXPECT_EQ(controller->levelCompletes, 1);
    EXPECT_EQ(controller->scoreChanges, std::vector<int>{GetParam().bossScore});
    EXPECT_EQ(worldContents(), before);
}

TEST_P(LevelEnd, GivingUpWithTheBossAliveFailsOnceAndAwardsNothing) {
    level->getScoreView()->setValue(1234);
    controller->scoreChanges.clear();

    // The level holds 1234 points at this moment, yet the loss has to be reported with 0 and
    // without any further change to the score.
    giveUp();

    const std::vector<std::pair<bool, int>> expected = {{false, 0}};
    EXPECT_EQ(controller->handled, expected);
    EXPECT_EQ(controller->levelCompletes, 0);
    EXPECT_TRUE(controller->scoreChanges.empty());
    EXPECT_EQ(countOfType(GetParam().bossType), 0);
    EXPECT_EQ(worldContents(), before);
    // Further steps must not produce a second report.
    game.runSteps(5);
    EXPECT_EQ(controller->handled.size(), 1u);
}

TEST_P(LevelEnd, WonWithTheBattlefieldFullLeavesTheWorldAsItWas) {
    fillTheBattlefield();
    // Guards against a battlefield that stayed empty, where the comparison after the end would
    // prove little.
    ASSERT_GT(countOfType(jeepType) + countOfType(enemyTankType) + countOfType(footSoldierType), 0);
    // Which of the two is present depends on the level, so either a bomber outside the world or a
    // power cell is enough.
    ASSERT_GT(countBelowTheWorld(bomberType) + countOfType(pellixPowerCellType), 0);

    win();

    ASSERT_EQ(controller->handled.size(), 1u);
    EXPECT_TRUE(controller->handled[0].first);
    EXPECT_EQ(worldContents(), before);
    // Gives anything left behind or still due to appear time to show itself.
    game.runSteps(30);
    EXPECT_EQ(worldContents(), before);
}

TEST_P(LevelEnd, GivenUpWithTheBattlefieldFullLeavesTheWorldAsItWas) {
    fillTheBattlefield();
    ASSERT_GT(countOfType(jeepType) + countOfType(enemyTankType) + countOfType(footSoldierType), 0);

    giveUp();

    const std::vector<std::pair<bool, int>> expected = {{false, 0}};
    EXPECT_EQ(controller->handled, expected);
    EXPECT_EQ(worldContents(), before);
    game.runSteps(30);
    EXPECT_EQ(worldContents(), before);
}

TEST_P(LevelEnd, PlacedObjectsDestroyedDuringPlayAreLeftAlone) {
    // Every placed object on screen is shelled and gone before the level ends.
    for (qv::Object* object : level->getLevelObjects()) {
        // Objects at negative rows are still waiting above the view and are not touched.
        if (object->getPosition().y >= 0) {
            bossplay::strike(object, playerCannonShotType);
            bossplay::strike(object, tankType);
        }
    }
    // Lets the world remove the destroyed objects first, so that the level ends while some of the
    // objects it placed no longer exist.
    game.runSteps(1);
    giveUp();
    EXPECT_EQ(worldContents(), before);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelEnd, ::testing::ValuesIn(levelCases),
                         [](const ::testing::TestParamInfo<LevelCase>& info) { return info.param.name; });

// The outcome a level reports depends only on how it ended; a lost level never reports a score.
struct OutcomeCase {
    const char* name;
    bool complete;
    std::pair<bool, int> reported;
};

TEST(LevelOutcome, ReportsTheScoreViewOnlyWhenWon) {
    const OutcomeCase cases[] = {{"won", true, {true, 1234}}, {"lost", false, {false, 0}}};
    for (const OutcomeCase& c : cases) {
        // A new simulation for each case, so nothing from the first outcome reaches the second.
        Simulation game;
        ControllerProbe* const controller = new ControllerProbe;
        Level* const level = new LevelThree;
        level->getScoreView()->setValue(1234);
        if (c.complete) {
            // The event is broadcast directly and no step is run, so the level has to report while
            // the broadcast is still going on.
            qv::WorldManager::getInstance().broadcastEvent(EventLevelComplete());
        } else {
            qv::WorldManager::getInstance().broadcastEvent(EventLevelFailed());
        }
        const std::vector<std::pair<bool, int>> expected = {c.reported};
        EXPECT_EQ(controller->handled, expected) << c.name;
        // A loss is reported as 0, but the level's own score stays at 1234.
        EXPECT_EQ(level->getScore(), 1234) << c.name;
    }
}

class LevelLastStep : public ::testing::Test {
protected:
    Simulation game;
    qvtest::FakeInputSource input;
    ControllerProbe* controller = new ControllerProbe;
    // Taken between the creation of the controller and that of the level, so it holds nothing of
    // the level.
    const WorldContents before = worldContents();
    Level* level = new LevelOne;
    Tank* tank = level->getTank();

    LevelLastStep() { input.install(); }

    // Two lives lost: the next empty health ends the game.
    void downToTheLastLife() {
        // Each round empties the health and runs one step to let the tank lose a life, so two
        // rounds leave it with one.
        for (int i = 0; i < 2; ++i) {
            tank->setHealth(0);
            game.runSteps(1);
        }
        ASSERT_EQ(tank->getLives(), 1);
        ASSERT_TRUE(controller->handled.empty());
    }
};

TEST_F(LevelLastStep, GivingUpAsTheLastLifeIsLostReportsOnce) {
    downToTheLastLife();
    // Both reasons for losing are set up before the step, so they fall into the same one and must
    // still give a single report.
    tank->setHealth(0);
    input.tapKey(sf::Keyboard::Q);
    game.runSteps(1);
    const std::vector<std::pair<bool, int>> expected = {{false, 0}};
    EXPECT_EQ(controller->handled, expected);
    EXPECT_EQ(worldContents(), before);
}

TEST_F(LevelLastStep, WhatHatchesInTheFinalStepLeavesWithTheLevel) {
    downToTheLastLife();
    // The spawner comes after the tank, so it hatches after the tank has reported the loss.
    Egg* egg = nullptr;
    for (qv::Object* object : level->getLevelObjects()) {
        // Keeps the first spawner found and ignores the rest.
        egg = egg == nullptr ? dynamic_cast<Egg*>(object) : egg;
    }
    ASSERT_NE(egg, nullptr);
    // At row 0 the spawner is due to hatch in the same step in which the empty health ends the
    // level.
    egg->setPosition(qv::Position(egg->getPosition().x, 0));
    tank->setHealth(0);

    game.runSteps(1);

    EXPECT_EQ(controller->handled.size(), 1u);
    EXPECT_EQ(worldContents(), before);
    // Whatever had hatched too late to be cleaned up would still be in the world during these
    // steps.
    game.runSteps(10);
    EXPECT_EQ(worldContents(), before);
}

TEST_F(LevelLastStep, ALevelStartedInTheStepTheOldOneEndedIsLeftAlone) {
    // The controller starts the next level on Enter, which comes in the same step as Q.
    Level* next = nullptr;
    // Besides its other events the controller now hears keys. Its new handler replaces the
    // recording one, so this test checks the world and not the reported outcomes.
    controller->subscribe(qv::keyboardEventType);
    controller->onEvent = [&next](qvtest::ProbeObject&, const qv::Event& event) {
        if (event.getTypeName() != qv::keyboardEventType) {
            return;
        }
        const qv::EventKeyboard& key = static_cast<const qv::EventKeyboard&>(event);
        // Only the press counts; reacting to the release as well would create a second level.
        if (key.getKey() == qv::Key::enter && key.getAction() == qv::KeyAction::pressed) {
            next = new LevelThree;
        }
    };
    // Q is tapped before Enter, so the old level is given up in the same step in which the new one
    // is created.
    input.tapKey(sf::Keyboard::Q);
    input.tapKey(sf::Keyboard::Enter);
    game.runSteps(1);

    ASSERT_NE(next, nullptr);
    const qv::WorldManager& world = qv::WorldManager::getInstance();
    EXPECT_TRUE(world.objects().contains(next));
    EXPECT_TRUE(world.objects().contains(next->getTank()));
    EXPECT_EQ(countOfType(pellixType), 1);
    EXPECT_EQ(countOfType(tuvaneType), 0);
    EXPECT_EQ(countOfType(tankType), 1);
    // The total is what was there before the first level plus the objects of the new level, so
    // anything left over from the old one would raise it.
    EXPECT_EQ(world.getObjectCount(),
              static_cast<int>(before.size()) + 1 + 1 + 1 + 3 + 74 + Pellix::cellCount);
}

} // namespace
