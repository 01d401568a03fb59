/*
 * Checks how enemy vehicles move, aim, fire, take hits, score and leave, by running the simulation
 * a counted number of steps. Most tests share a fixture that supplies the simulation, the player's
 * tank, the score and records of deaths and sounds. A vehicle made with new belongs to the world,
 * which deletes it later, so no test frees one. Firing tests stop one step short of the expected
 * shot and then run one more, which pins the exact step. Death only schedules a deletion, so a
 * destroyed vehicle can still be queried until the next step runs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <qv/resources/ResourceManager.h>
#include <qv/world/EventCollision.h>
#include <qv/world/EventOut.h>
#include <qv/world/WorldManager.h>

#include "BattlefieldFixture.h"
#include "GameConstants.h"
#include "LogLines.h"
#include "Simulation.h"
#include "WorldFixture.h"
#include "WorldQueries.h"
#include "events/EventFootSoldierDeath.h"
#include "hud/Score.h"
#include "kit/SoundCue.h"
#include "opponents/Bomber.h"
#include "opponents/EnemyTank.h"
#include "opponents/Helicopter.h"
#include "opponents/Jeep.h"
#include "opponents/Mortar.h"
#include "player/Tank.h"

namespace {

using qvtest::countOfType;
using qvtest::objectsOfType;

using qvtest::Cue;
using VehicleFixture = qvtest::BattlefieldFixture;

// The start and the stop of the rotor sound as recorded cues. Helicopter tests count them or
// replay them in order to learn whether the loop is still running.
const Cue rotorLoop{"chopper-props", SoundCue::Action::loop};
const Cue rotorStop{"chopper-props", SoundCue::Action::stop};

// ---- Jeep ----

struct JeepFireCase {
    // Signed distance: positive puts the target below the jeep, negative above it.
    int rowsBelow;
    bool fires;
    // Expected sideways speed, the columns from shot to target divided by the signed row distance.
    // The shot appears at column 68 and the target stands at 74, so 20 rows give 6 / 20 = 0.3 and
    // -20 rows give -0.3. It is not read when no shot is expected.
    float velocityX;
};

std::ostream& operator<<(std::ostream& out, const JeepFireCase& c) {
    return out << "target " << c.rowsBelow << " rows below";
}

class JeepFiring : public VehicleFixture, public ::testing::WithParamInterface<JeepFireCase> {};

// The jeep stands at (64, 30), the tank ten columns to its right.
TEST_P(JeepFiring, AimedBurstAtATargetWithinReachAboveOrBelow) {
    const JeepFireCase& c = GetParam();
    new Jeep(&tank, 64, 30);
    tank.setPosition({74, 30 + c.rowsBelow});
    // A jeep's first shot comes on step 15, so after 14 steps there must be none.
    game.runSteps(14);
    EXPECT_EQ(countOfType(enemyGunShotType), 0);
    game.runSteps(1);
    const std::vector<qv::Object*> shots = objectsOfType(enemyGunShotType);
    // An assertion rather than an expectation, because the lines below index the first shot and
    // must not run on an empty vector.
    ASSERT_EQ(shots.size(), c.fires ? 1u : 0u);
    EXPECT_EQ(played(), c.fires ? std::vector<std::string>{"gun-shot"} : std::vector<std::string>{});
    if (c.fires) {
        // The shot leaves four columns towards the target's side: 64 + 4 = 68.
        EXPECT_EQ(shots[0]->getPosition().x, 68);
        EXPECT_TRUE(std::isfinite(shots[0]->getVelocityX()));
        EXPECT_FLOAT_EQ(shots[0]->getVelocityX(), c.velocityX);
        EXPECT_FLOAT_EQ(shots[0]->getVelocityY(), 1.0f);
    }
}

// The reach is inclusive at 44 rows in both directions, so 44 and 45 sit on either side of the
// limit.
INSTANTIATE_TEST_SUITE_P(
    RowDistances, JeepFiring,
    ::testing::Values(JeepFireCase{20, true, 0.3f}, JeepFireCase{44, true, 6.0f / 44},
                      JeepFireCase{-20, true, -0.3f}, JeepFireCase{-44, true, -6.0f / 44},
                      JeepFireCase{0, true, 0.0f}, // own row: straight down, not infinite
                      JeepFireCase{45, false, 0.0f}, JeepFireCase{-45, false, 0.0f}));

// With the tank on the jeep's own cell the row distance is zero, which would make the slope a
// division by zero. The shot must get a sideways speed of 0 instead and hold its column over
// further steps. A target that is not to the right also puts the shot on the left side, 64 - 4 =
// 60.
TEST_F(VehicleFixture, JeepOnItsTargetsRowKeepsFiringFiniteShots) {
    new Jeep(&tank, 64, 30);
    tank.setPosition({64, 30});
    game.runSteps(15);
    const std::vector<qv::Object*> shots = objectsOfType(enemyGunShotType);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0]->getPosition().x, 60);
    EXPECT_FLOAT_EQ(shots[0]->getVelocityX(), 0.0f);
    game.runSteps(5);
    EXPECT_EQ(shots[0]->getPosition().x, 60);
}

// Column 10 lies left of the view, which starts at column 29. The 45 steps cover three firing
// periods of 15, so a shot that was merely delayed would show up too.
TEST_F(VehicleFixture, JeepOffScreenHoldsFire) {
    new Jeep(&tank, 10, 30);
    game.runSteps(45);
    EXPECT_EQ(countOfType(enemyGunShotType), 0);
}

// The frame advances on step 15, not before. After 60 steps there have been four changes and the
// frame is back at 0, so the cycle wraps.
TEST_F(VehicleFixture, JeepDrivingFramesChangeEveryFifteenSteps) {
    const Jeep* const jeep = new Jeep(&tank, 10, 30);
    game.runSteps(14);
    EXPECT_EQ(jeep->getDrivingFrame(), 0);
    game.runSteps(1);
    EXPECT_EQ(jeep->getDrivingFrame(), 1);
    game.runSteps(45);
    EXPECT_EQ(jeep->getDrivingFrame(), 0);
}

// Off screen, so the world's drawing does not use up the hit frames the test looks at.
TEST_F(VehicleFixture, JeepUnderSteadyGunFireFlashesOncePerCountedHitAndDiesOnTheFifth) {
    // A hit arrives on each step, but a counted hit starts a respite in which further hits do
    // nothing. The next one counts six steps later, which gives steps 0, 6, 12, 18 and 24, with
    // the fifth being fatal.
    Jeep* const jeep = new Jeep(&tank, 10, 30);
    std::vector<int> flashSteps;
    int step = 0;
    for (; step < 40; ++step) {
        collide(jeep, playerGunShotType);
        // Frame 4 is the hit flash. Taking the frame uses the flash up, so the second call in the
        // same step must return something else.
        if (jeep->takeFrame() == 4) {
            flashSteps.push_back(step);
        }
        EXPECT_NE(jeep->takeFrame(), 4);
        // The loop has to end before the next step, because that step deletes a scheduled jeep and
        // the pointer would dangle. This is also why step still holds 24 afterwards.
        if (isScheduled(jeep)) {
            break;
        }
        game.runSteps(1);
    }
    EXPECT_EQ(flashSteps, (std::vector<int>{0, 6, 12, 18, 24}));
    EXPECT_EQ(step, 24);
    EXPECT_EQ(countOfType(smallExplosionType), 1);
    EXPECT_EQ(played(), std::vector<std::string>{"gun-impact"});
    EXPECT_EQ(deaths, std::vector<qv::Object*>{jeep});
    EXPECT_EQ(score.getValue(), 20);
}

// One contact with a vehicle: the type name of the object that hits it and whether that single hit
// destroys it. Jeeps and enemy tanks share this shape.
struct KillCase {
    const char* hitBy;
    bool dies;
};

std::ostream& operator<<(std::ostream& out, const KillCase& c) {
    return out << c.hitBy;
}

class JeepContact : public VehicleFixture, public ::testing::WithParamInterface<KillCase> {};

// One hit by the tank or by a shell destroys a jeep and earns 20 points. A player's bullet alone
// is not enough, since a jeep takes five counted ones, and an enemy's bullet scores nothing.
TEST_P(JeepContact, TankAndShellKillAtOnce) {
    Jeep* const jeep = new Jeep(&tank, 64, 30);
    collide(jeep, GetParam().hitBy);
    EXPECT_EQ(isScheduled(jeep), GetParam().dies);
    EXPECT_EQ(score.getValue(), GetParam().dies ? 20 : 0);
    EXPECT_EQ(deaths.size(), GetParam().dies ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Contacts, JeepContact,
                         ::testing::Values(KillCase{tankType, true}, KillCase{playerCannonShotType, true},
                                           KillCase{playerGunShotType, false},
                                           KillCase{enemyGunShotType, false}));

// ---- EnemyTank ----

TEST_F(VehicleFixture, EnemyTankEdgesOneColumnEveryFiveStepsUntilLinedUp) {
    EnemyTank* const enemy = new EnemyTank(&tank, 64, 20);
    tank.setPosition({67, 50});
    // Sideways speed is cleared so that the column changes come from the edging alone and not from
    // the world moving the tank by its velocity.
    enemy->setVelocityX(0.0f);
    std::vector<int> columns;
    for (int step = 1; step <= 25; ++step) {
        game.runSteps(1);
        columns.push_back(enemy->getPosition().x);
    }
    // The target is three columns away, so the moves fall on steps 5, 10 and 15. From column 67 on
    // the tank is lined up and stays put.
    const std::vector<int> expected{64, 64, 64, 64, 65, 65, 65, 65, 65, 66, 66, 66, 66,
                                    66, 67, 67, 67, 67, 67, 67, 67, 67, 67, 67, 67};
    EXPECT_EQ(columns, expected);
}

TEST_F(VehicleFixture, EnemyTankLinedUpStopsSidewaysDrift) {
    EnemyTank* const enemy = new EnemyTank(&tank, 64, 20);
    tank.setPosition({64, 50});
    // The drift must be cancelled before the world applies it, otherwise the half column could
    // carry over into the position.
    enemy->setVelocityX(0.5f);
    game.runSteps(1);
    EXPECT_FLOAT_EQ(enemy->getVelocityX(), 0.0f);
    EXPECT_EQ(enemy->getPosition().x, 64);
}

// Where an enemy tank starts, which column it is drawn to, and where it must come to rest.
struct EdgeCase {
    int start;
    int targetColumn;
    int end;
};

std::ostream& operator<<(std::ostream& out, const EdgeCase& c) {
    return out << "from " << c.start << " towards " << c.targetColumn;
}

class EnemyTankViewEdge : public VehicleFixture, public ::testing::WithParamInterface<EdgeCase> {};

// The view spans columns 29 to 99; its outermost columns are never entered.
TEST_P(EnemyTankViewEdge, StaysOffTheOutermostColumns) {
    EnemyTank* const enemy = new EnemyTank(&tank, GetParam().start, 20);
    tank.setPosition({GetParam().targetColumn, 50});
    // Thirty steps leave time for six moves of one column. From 32 the tank therefore stops at 30
    // after two moves because of the edge, not because time ran out, and from 98 it stops at 99
    // after one.
    game.runSteps(30);
    EXPECT_EQ(enemy->getPosition().x, GetParam().end);
}

INSTANTIATE_TEST_SUITE_P(Edges, EnemyTankViewEdge,
                         ::testing::Values(EdgeCase{30, 10, 30}, EdgeCase{32, 10, 30}, EdgeCase{98, 120, 99},
                                           EdgeCase{99, 120, 99}));

struct TankFireCase {
    // Pinning matters because the enemy tank would otherwise edge towards the player during the 59
    // steps and change the distance under test. Column 30 is the lowest it may enter, so a player
    // further left cannot draw it away.
    int columnsLeft; // of the enemy tank, which is pinned at the view's second column
    int rowsBelow;
    bool fires;
};

std::ostream& operator<<(std::ostream& out, const TankFireCase& c) {
    return out << c.columnsLeft << " columns left, " << c.rowsBelow << " rows below";
}

class EnemyTankFiring : public VehicleFixture, public ::testing::WithParamInterface<TankFireCase> {};

TEST_P(EnemyTankFiring, ShellsStraightDownWithThePlayerNearlyBelow) {
    const TankFireCase& c = GetParam();
    new EnemyTank(&tank, 30, 10);
    tank.setPosition({30 - c.columnsLeft, 10 + c.rowsBelow});
    // The enemy tank's first shell is due on step 60, four times as long as a jeep waits.
    game.runSteps(59);
    EXPECT_EQ(countOfType(enemyCannonShotType), 0);
    game.runSteps(1);
    const std::vector<qv::Object*> shells = objectsOfType(enemyCannonShotType);
    ASSERT_EQ(shells.size(), c.fires ? 1u : 0u);
    EXPECT_EQ(played(), c.fires ? std::vector<std::string>{"cannon-shot"} : std::vector<std::string>{});
    if (c.fires) {
        // Created six rows below the tank; the world moved it two rows on in the same step.
        EXPECT_EQ(shells[0]->getPosition(), qv::Position(30, 18));
        // The shell is not aimed: even with the player three columns to the left it keeps to
        // column 30.
        EXPECT_FLOAT_EQ(shells[0]->getVelocityX(), 0.0f);
    }
}

// Fires with the player at most 3 columns away and 1 to 44 rows below. The cases take both sides
// of each limit: 3 and 4 columns, 44 and 45 rows, 0 and 1 row.
INSTANTIATE_TEST_SUITE_P(Targets, EnemyTankFiring,
                         ::testing::Values(TankFireCase{0, 30, true}, TankFireCase{3, 30, true},
                                           TankFireCase{4, 30, false}, TankFireCase{0, 1, true},
                                           TankFireCase{0, 44, true}, TankFireCase{0, 45, false},
                                           TankFireCase{0, 0, false}));

class EnemyTankContact : public VehicleFixture, public ::testing::WithParamInterface<KillCase> {};

// Unlike a jeep, an enemy tank ignores bullets altogether. Its destruction earns 30 points and one
// explosion, and no sound is expected from any of these contacts.
TEST_P(EnemyTankContact, OnlyTheTankAndItsShellsCount) {
    EnemyTank* const enemy = new EnemyTank(&tank, 64, 20);
    collide(enemy, GetParam().hitBy);
    EXPECT_EQ(isScheduled(enemy), GetParam().dies);
    EXPECT_EQ(countOfType(smallExplosionType), GetParam().dies ? 1 : 0);
    EXPECT_EQ(score.getValue(), GetParam().dies ? 30 : 0);
    EXPECT_EQ(deaths.size(), GetParam().dies ? 1u : 0u);
    EXPECT_TRUE(played().empty());
}

INSTANTIATE_TEST_SUITE_P(Contacts, EnemyTankContact,
                         ::testing::Values(KillCase{tankType, true}, KillCase{playerCannonShotType, true},
                                           KillCase{playerGunShotType, false}));

// ---- Helicopter ----

TEST_F(VehicleFixture, HelicopterPatrolsBetweenTheViewsInnerBounds) {
    // The constructor itself starts the rotor loop, so the cue is there before any step has run.
    const Helicopter* const helicopter = new Helicopter(64, 10);
    EXPECT_EQ(countOf(rotorLoop), 1);
    int lowest = 64;
    int highest = 64;
    std::vector<int> turns;
    bool facingRight = helicopter->isFacingRight();
    for (int step = 0; step < 200; ++step) {
        game.runSteps(1);
        lowest = std::min(lowest, helicopter->getPosition().x);
        highest = std::max(highest, helicopter->getPosition().x);
        // Records the step on which the heading flips, not the step on which the bound was
        // reached. The turn comes one step later, when the helicopter looks at its column again.
        if (helicopter->isFacingRight() != facingRight) {
            facingRight = helicopter->isFacingRight();
            turns.push_back(step);
        }
    }
    // It turns on seeing column 96 (> 29 + 71 - 5) and column 33 (< 29 + 5).
    EXPECT_EQ(highest, 96);
    EXPECT_EQ(lowest, 33);
    ASSERT_GE(turns.size(), 3u);
    // From column 64 the helicopter gains one column a step and stands at 96 after step index 31,
    // so it turns at index 32. The way back to column 33 is 63 columns, which puts the second turn
    // at index 95.
    EXPECT_EQ(turns[0], 32);
    EXPECT_EQ(turns[1], 32 + 63);
    EXPECT_EQ(helicopter->getPosition().y, 10);
}

struct PatrolStartCase {
    int column;
    bool facingRight;
    int columnAfterOneStep;
};

std::ostream& operator<<(std::ostream& out, const PatrolStartCase& c) {
    return out << "created at column " << c.column;
}

class HelicopterPatrolStart : public VehicleFixture, public ::testing::WithParamInterface<PatrolStartCase> {};

// The first step already picks the heading from the starting column. Left of the view and at its
// middle that is right, beyond its right edge it is left, so a helicopter created outside flies
// in.
TEST_P(HelicopterPatrolStart, HeadsIntoTheView) {
    const Helicopter* const helicopter = new Helicopter(GetParam().column, 10);
    game.runSteps(1);
    EXPECT_EQ(helicopter->isFacingRight(), GetParam().facingRight);
    EXPECT_EQ(helicopter->getPosition().x, GetParam().columnAfterOneStep);
}

INSTANTIATE_TEST_SUITE_P(Columns, HelicopterPatrolStart,
                         ::testing::Values(PatrolStartCase{20, true, 21}, PatrolStartCase{64, true, 65},
                                           PatrolStartCase{110, false, 109}));

TEST_F(VehicleFixture, HelicopterFiresStraightDownEveryTenStepsWherever) {
    new Helicopter(10, 30); // off screen: no screen test for helicopters
    game.runSteps(9);
    EXPECT_EQ(countOfType(enemyGunShotType), 0);
    game.runSteps(1);
    const std::vector<qv::Object*> shots = objectsOfType(enemyGunShotType);
    ASSERT_EQ(shots.size(), 1u);
    // Column 19 is where nine moves from column 10 lead, so the shot takes the column held before
    // the tenth move.
    EXPECT_EQ(shots[0]->getPosition(), qv::Position(19, 33));
    EXPECT_FLOAT_EQ(shots[0]->getVelocityX(), 0.0f);
    game.runSteps(10);
    EXPECT_EQ(countOfType(enemyGunShotType), 2);
    // Helicopter shots make no sound, unlike those of jeeps and enemy tanks.
    EXPECT_TRUE(played().empty());
}

TEST_F(VehicleFixture, HelicopterTakesTenGunHitsWithoutRespite) {
    Helicopter* const helicopter = new Helicopter(64, 10);
    // No steps run between the hits, yet each one counts. A jeep would ignore all but the first
    // because of its respite.
    for (int hit = 1; hit < 10; ++hit) {
        collide(helicopter, playerGunShotType);
    }
    // Touching the tank must cost nothing: nine bullets leave 10 - 9 = 1 hit point, and the
    // contact keeps it at 1.
    collide(helicopter, tankType);
    EXPECT_EQ(helicopter->getHitPoints(), 1);
    EXPECT_FALSE(isScheduled(helicopter));
    EXPECT_EQ(countOf(rotorStop), 0);
    collide(helicopter, playerGunShotType);
    EXPECT_TRUE(isScheduled(helicopter));
    EXPECT_EQ(countOfType(smallExplosionType), 1);
    EXPECT_GE(countOf(rotorStop), 1);
    EXPECT_EQ(score.getValue(), 25);
    // A helicopter earns its 25 points but is not reported among the deaths, as jeeps, enemy tanks
    // and mortars are.
    EXPECT_TRUE(deaths.empty());
}

TEST_F(VehicleFixture, HelicopterFallsToOneShell) {
    Helicopter* const helicopter = new Helicopter(64, 10);
    collide(helicopter, playerCannonShotType);
    EXPECT_TRUE(isScheduled(helicopter));
    EXPECT_EQ(score.getValue(), 25);
}

// A level's clean-up removes a helicopter without shooting it down; its rotor must fall silent too.
TEST_F(VehicleFixture, HelicopterRemovedByTheWorldStopsItsRotor) {
    Helicopter* const helicopter = new Helicopter(64, 10);
    // Scheduling alone leaves the rotor running. The stop comes when the next step really deletes
    // the helicopter, and no points are given for it.
    qv::WorldManager::getInstance().scheduleDeletion(helicopter);
    EXPECT_EQ(countOf(rotorStop), 0);
    game.runSteps(1);
    EXPECT_EQ(countOfType(helicopterType), 0);
    EXPECT_EQ(countOf(rotorStop), 1);
    EXPECT_EQ(score.getValue(), 0);
}

// All helicopters loop the one rotor sound; it must keep running while any of them still flies.
enum class Leaving { shotDown, cleared };

// The way each of two helicopters leaves, and whether both go before the next step or with a step
// between them.
struct RotorCase {
    const char* name;
    Leaving first;
    Leaving second;
    bool sameStep;
};

TEST_F(VehicleFixture, TheSharedRotorLoopStopsOnlyWhenTheLastHelicopterLeaves) {
    const RotorCase cases[] = {
        {"shot_down_then_cleared", Leaving::shotDown, Leaving::cleared, false},
        {"cleared_then_shot_down", Leaving::cleared, Leaving::shotDown, false},
        {"both_shot_down", Leaving::shotDown, Leaving::shotDown, false},
        {"both_shot_down_in_one_step", Leaving::shotDown, Leaving::shotDown, true},
        {"both_cleared_in_one_step", Leaving::cleared, Leaving::cleared, true},
    };
    // Shooting down goes through the helicopter's own collision handling, while clearing only
    // schedules the deletion. The shared loop has to end properly on both paths.
    const auto leave = [this](Helicopter* helicopter, Leaving how) {
        if (how == Leaving::shotDown) {
            collide(helicopter, playerCannonShotType);
        } else {
            qv::WorldManager::getInstance().scheduleDeletion(helicopter);
        }
    };
    // Replays the recorded cues in order, so the last loop or stop decides. Counting would not do
    // here, because the cues of earlier cases are still in the list.
    const auto rotorRunning = [this] {
        bool running = false;
        for (const Cue& cue : sounds.cues()) {
            running = cue == rotorLoop ? true : (cue == rotorStop ? false : running);
        }
        return running;
    };
    for (const RotorCase& c : cases) {
        SCOPED_TRACE(c.name);
        Helicopter* const first = new Helicopter(40, 10);
        Helicopter* const second = new Helicopter(80, 10);
        leave(first, c.first);
        // The second helicopter still flies, so the first one's departure must not silence the
        // loop, neither at once nor after the step that deletes it.
        EXPECT_TRUE(rotorRunning());
        if (!c.sameStep) {
            game.runSteps(1);
            EXPECT_TRUE(rotorRunning());
        }
        leave(second, c.second);
        game.runSteps(1);
        EXPECT_EQ(countOfType(helicopterType), 0);
        EXPECT_FALSE(rotorRunning());
    }
}

// Builds its own simulation instead of using the fixture, because the simulation has to be
// destroyed inside the test body for its effect on the sound to be seen.
TEST(HelicopterAtShutDown, StopsItsRotor) {
    std::vector<SoundCue::Action> actions;
    SoundCue::setObserver(
        [&actions](const std::string&, SoundCue::Action action) { actions.push_back(action); });
    {
        // The helicopter is still flying when this scope ends, so the stop cue can only come from
        // tearing the simulation down.
        Simulation game;
        new Helicopter(64, 10);
    }
    // The observer holds a reference to the local vector and must be removed before that vector
    // goes out of scope.
    SoundCue::setObserver(nullptr);
    EXPECT_EQ(actions, (std::vector<SoundCue::Action>{SoundCue::Action::loop, SoundCue::Action::stop}));
}

// Off screen, so only the test asks for frames.
TEST_F(VehicleFixture, HelicopterFramesShowHeadingAndRotor) {
    Helicopter* const right = new Helicopter(10, 10);
    Helicopter* const left = new Helicopter(110, 10);
    game.runSteps(1);
    // There are two rotor frames per heading: 0 and 1 facing right, 2 and 3 facing left. The rotor
    // changes every five steps.
    EXPECT_EQ(right->takeFrame(), 0);
    EXPECT_EQ(left->takeFrame(), 2);
    game.runSteps(4);
    EXPECT_EQ(right->takeFrame(), 1);
    EXPECT_EQ(left->takeFrame(), 3);
    // Asking again within the same step must give the same frame, since steps turn the rotor and
    // not the asking.
    EXPECT_EQ(right->takeFrame(), 1);
    game.runSteps(5);
    EXPECT_EQ(right->takeFrame(), 0);
}

// ---- Bomber ----

TEST_F(VehicleFixture, BomberLaysBombsAlternatelyLeftAndRightOfItsTrack) {
    // The bomber flies down one row a step and drops a bomb on every fifth. On step 5 it moves
    // from row 9 to row 10 and the bomb lies on row 9, one column to the left; the next two follow
    // at rows 14 and 19, right and then left.
    const Bomber* const bomber = new Bomber(64, 5);
    EXPECT_EQ(bomber->getCollisionKind(), qv::CollisionKind::intangible);
    EXPECT_FLOAT_EQ(bomber->getVelocityY(), 1.0f);
    EXPECT_EQ(bomber->getFrameDelay(), 5);
    game.runSteps(15);
    std::vector<qv::Position> bombs;
    for (const qv::Object* bomb : objectsOfType(enemyBombShotType)) {
        bombs.push_back(bomb->getPosition());
    }
    // Each bomb lands on the row the bomber flew over in that step.
    EXPECT_EQ(bombs, (std::vector<qv::Position>{{63, 9}, {65, 14}, {63, 19}}));
    EXPECT_EQ(bomber->getPosition(), qv::Position(64, 20));
}

TEST_F(VehicleFixture, BomberOffScreenDropsNothingAndIgnoresEverything) {
    Bomber* const bomber = new Bomber(10, 5);
    game.runSteps(15);
    EXPECT_EQ(countOfType(enemyBombShotType), 0);
    qvtest::ProbeObject* const shell = new qvtest::ProbeObject(qv::CollisionKind::intangible);
    shell->setTypeName(playerCannonShotType);
    // The events are handed over directly so that the return value can be checked. 0 means not
    // handled: neither a shell nor leaving the world has any effect on a bomber.
    EXPECT_EQ(bomber->handleEvent(qv::EventCollision(shell, bomber, bomber->getPosition())), 0);
    EXPECT_EQ(bomber->handleEvent(qv::EventOut()), 0);
    EXPECT_FALSE(isScheduled(bomber));
}

// ---- Mortar ----

TEST_F(VehicleFixture, MortarLobsABombOntoTheTanksCell) {
    Mortar* const mortar = new Mortar(&tank, 64, 10);
    tank.setPosition({70, 40});
    EXPECT_EQ(mortar->currentFrame(), 1);
    game.runSteps(59);
    EXPECT_EQ(countOfType(enemyBombShotType), 0);
    // The bomb appears on step 60 directly on the tank's cell, however far away the mortar stands,
    // so there is no flight to wait for.
    game.runSteps(1);
    const std::vector<qv::Object*> bombs = objectsOfType(enemyBombShotType);
    ASSERT_EQ(bombs.size(), 1u);
    EXPECT_EQ(bombs[0]->getPosition(), qv::Position(70, 40));
    EXPECT_TRUE(played().empty());
    EXPECT_EQ(mortar->currentFrame(), 2);
    // The wait until the next bomb varies between 60 and 69 steps, so the test reads it from the
    // mortar and counts from there.
    const int next = mortar->getFireCountdown().getRemaining();
    EXPECT_GE(next, 60);
    EXPECT_LE(next, 69);
    // Frame 2 shows the firing for five steps, then the mortar returns to its ready frame 1.
    game.runSteps(4);
    EXPECT_EQ(mortar->currentFrame(), 2);
    game.runSteps(1);
    EXPECT_EQ(mortar->currentFrame(), 1);
    tank.setPosition({50, 45});
    // Five steps have already run since the shot, so this stops one short of the next. With a wait
    // of 60 it runs 54, which makes 59.
    game.runSteps(next - 6);
    EXPECT_EQ(countOfType(enemyBombShotType), 0); // the first went off after its fuse
    game.runSteps(1);
    ASSERT_EQ(countOfType(enemyBombShotType), 1);
    EXPECT_EQ(objectsOfType(enemyBombShotType)[0]->getPosition(), qv::Position(50, 45));
}

struct MortarAimCase {
    qv::Position mortar;
    int targetRow;
};

std::ostream& operator<<(std::ostream& out, const MortarAimCase& c) {
    return out << "mortar at (" << c.mortar.x << ", " << c.mortar.y << "), target row " << c.targetRow;
}

class MortarHoldsFire : public VehicleFixture, public ::testing::WithParamInterface<MortarAimCase> {};

TEST_P(MortarHoldsFire, UnlessTheTankIsBelowAndTheMortarOnScreen) {
    new Mortar(&tank, GetParam().mortar.x, GetParam().mortar.y);
    tank.setPosition({70, GetParam().targetRow});
    // Seventy steps go past the first firing on step 60, so a mortar that was willing to fire
    // would have done so.
    game.runSteps(70);
    EXPECT_EQ(countOfType(enemyBombShotType), 0);
}

// A tank on the mortar's own row or above it is no target. The third tank is well below, but that
// mortar stands at column 10, off screen.
INSTANTIATE_TEST_SUITE_P(Cases, MortarHoldsFire,
                         ::testing::Values(MortarAimCase{{64, 30}, 30}, MortarAimCase{{64, 30}, 20},
                                           MortarAimCase{{10, 30}, 50}));

TEST_F(VehicleFixture, MortarCrewShotSilencesItButTheGunStillCountsWhenCrushed) {
    Mortar* const mortar = new Mortar(&tank, 64, 10);
    tank.setPosition({70, 40});
    // A bullet kills the crew, not the gun: 5 points and an explosion, while the mortar stays in
    // the world, unmanned and on frame 0. A second bullet finds nobody and changes nothing.
    collide(mortar, playerGunShotType);
    EXPECT_FALSE(mortar->isManned());
    EXPECT_EQ(mortar->currentFrame(), 0);
    EXPECT_EQ(score.getValue(), 5);
    EXPECT_EQ(countOfType(smallExplosionType), 1);
    EXPECT_FALSE(isScheduled(mortar));
    collide(mortar, playerGunShotType);
    EXPECT_EQ(score.getValue(), 5);
    // Far longer than the longest wait of 69 steps, so the silence is lasting.
    game.runSteps(200);
    EXPECT_EQ(countOfType(enemyBombShotType), 0);
    EXPECT_TRUE(deaths.empty());
    collide(mortar, tankType);
    EXPECT_TRUE(isScheduled(mortar));
    // Crushing the gun adds 10 to the crew's 5. Only the gun is reported as a death.
    EXPECT_EQ(score.getValue(), 15);
    EXPECT_EQ(deaths, std::vector<qv::Object*>{mortar});
    EXPECT_EQ(played(), std::vector<std::string>{"gun-impact"});
}

// A shell takes gun and crew together, and the crew's 5 points are not added: the score is 10, not
// 15.
TEST_F(VehicleFixture, MannedMortarShelledGivesTheGunsScoreOnly) {
    Mortar* const mortar = new Mortar(&tank, 64, 10);
    collide(mortar, playerCannonShotType);
    EXPECT_TRUE(isScheduled(mortar));
    EXPECT_EQ(score.getValue(), 10);
    EXPECT_EQ(deaths.size(), 1u);
}

// ---- Leaving the world, shared by jeeps, enemy tanks and mortars ----

using VehicleFactory = std::function<qv::Object*(Tank*, int x, int y)>;

template <typename T> VehicleFactory makeVehicle() {
    return [](Tank* target, int x, int y) { return new T(target, x, y); };
}

struct OutCase {
    const char* name;
    VehicleFactory create;
    int row;
    bool gone;
};

std::ostream& operator<<(std::ostream& out, const OutCase& c) {
    return out << c.name << " at row " << c.row;
}

class VehicleLeavingTheWorld : public VehicleFixture, public ::testing::WithParamInterface<OutCase> {};

// The event counts as handled either way, but only below row 10 does it remove the vehicle: row 11
// goes, row 10 stays. A vehicle still at its entry rows may be outside the world because it is
// just arriving. Leaving is reported as a death but earns no points.
TEST_P(VehicleLeavingTheWorld, ReportedAndRemovedOnlyBelowTheEntryRows) {
    qv::Object* const vehicle = GetParam().create(&tank, 64, GetParam().row);
    EXPECT_EQ(vehicle->handleEvent(qv::EventOut()), 1);
    EXPECT_EQ(isScheduled(vehicle), GetParam().gone);
    EXPECT_EQ(deaths.size(), GetParam().gone ? 1u : 0u);
    EXPECT_EQ(score.getValue(), 0);
}

INSTANTIATE_TEST_SUITE_P(Vehicles, VehicleLeavingTheWorld,
                         ::testing::Values(OutCase{jeepType, makeVehicle<Jeep>(), 92, true},
                                           OutCase{jeepType, makeVehicle<Jeep>(), 10, false},
                                           OutCase{enemyTankType, makeVehicle<EnemyTank>(), 11, true},
                                           OutCase{enemyTankType, makeVehicle<EnemyTank>(), 10, false},
                                           OutCase{mortarType, makeVehicle<Mortar>(), 92, true},
                                           OutCase{mortarType, makeVehicle<Mortar>(), -1, false}));

// ---- Looks and missing sprites ----

struct LookCase {
    const char* name;
    std::function<qv::Object*(Tank*)> create;
    const char* spriteLabel;
    int frameDelay;
    qv::CollisionKind collision;
    // Vehicles that take the tank as their target hold one subscription; helicopters and bombers
    // take none and hold none.
    int subscriptions;
    // The step by which a first shot must exist, matching the firing tests above.
    int firstShotStep;
};

std::ostream& operator<<(std::ostream& out, const LookCase& c) {
    return out << c.name;
}

const std::vector<LookCase> lookCases{
    {jeepType, [](Tank* t) { return new Jeep(t, 64, 20); }, "jeep", 0, qv::CollisionKind::passable, 1, 15},
    {enemyTankType, [](Tank* t) { return new EnemyTank(t, 64, 20); }, "enemytank", 0,
     qv::CollisionKind::passable, 1, 60},
    {helicopterType, [](Tank*) { return new Helicopter(64, 20); }, "helicopter", 0, qv::CollisionKind::passable,
     0, 10},
    {bomberType, [](Tank*) { return new Bomber(64, 20); }, "bomber", 5, qv::CollisionKind::intangible, 0, 5},
    {mortarType, [](Tank* t) { return new Mortar(t, 64, 20); }, "mortar", 0, qv::CollisionKind::passable, 1,
     60}};

// Not based on the shared fixture, because one of its tests needs a simulation started without
// game data.
class VehicleLook : public ::testing::TestWithParam<LookCase> {};

TEST_P(VehicleLook, SpriteKindAndSubscriptions) {
    const LookCase& c = GetParam();
    Simulation game;
    Tank* const tank = new Tank();
    const qv::Object* const vehicle = c.create(tank);
    EXPECT_EQ(vehicle->getTypeName(), c.name);
    EXPECT_NE(vehicle->getSprite(), nullptr);
    EXPECT_EQ(vehicle->getSprite(), qv::ResourceManager::getInstance().findSprite(c.spriteLabel));
    EXPECT_EQ(vehicle->getFrameDelay(), c.frameDelay);
    EXPECT_EQ(vehicle->getCollisionKind(), c.collision);
    EXPECT_EQ(vehicle->getSubscriptionCount(), c.subscriptions);
    EXPECT_EQ(vehicle->getPosition(), qv::Position(64, 20));
}

TEST_P(VehicleLook, MissingSpriteIsLoggedAndTheVehicleStillActs) {
    const LookCase& c = GetParam();
    Simulation game(Simulation::GameData::skip);
    Tank* const tank = new Tank();
    // Twenty rows straight below the vehicle, which suits all that aim: within a jeep's 44 rows,
    // lined up for the enemy tank and below the mortar.
    tank->setPosition({64, 40});
    qv::Object* const vehicle = c.create(tank);
    // The type name serves as both class and constructor name in the expected text, so the two
    // must stay equal.
    const std::string warning =
        std::string(c.name) + "::" + c.name + "(): Warning! Sprite '" + c.spriteLabel + "' not found";
    EXPECT_TRUE(qvtest::LogLines::contains(warning)) << warning;
    EXPECT_EQ(vehicle->getSprite(), nullptr);
    // Drawing without a sprite must simply return, not crash.
    vehicle->draw();
    game.runSteps(c.firstShotStep);
    int shots = 0;
    // Each vehicle fires one kind of shot, so the sum over the three kinds lets one check serve
    // them all.
    for (const char* type : {enemyGunShotType, enemyCannonShotType, enemyBombShotType}) {
        shots += countOfType(type);
    }
    EXPECT_GT(shots, 0);
}

INSTANTIATE_TEST_SUITE_P(Vehicles, VehicleLook, ::testing::ValuesIn(lookCases));

} // namespace
