/*
 * Tests how the world moves, collides, views, deletes and draws its objects. Some tests set a
 * velocity and let update do the moving; others call tryMove directly to look at one move and its
 * result. Probe objects keep the events they receive and can run a handler of the test's own. The
 * world is one shared instance, and objects join it on construction, so a test either lets them
 * end with their scope or leaves them to the world.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <limits>

#include <qv/resources/Sprite.h>
#include <qv/world/EventCollision.h>
#include <qv/world/ViewObject.h>
#include <qv/world/WorldManager.h>

#include "WorldFixture.h"

namespace {

using qv::CollisionKind;
using qv::Position;
using qvtest::ProbeObject;

class WorldManagerTest : public qvtest::WorldFixture {
protected:
    qv::WorldManager& world = qv::WorldManager::getInstance();
};

// The steps (1-based) on which an object with the given velocity moves, over the first n steps.
std::vector<int> movingSteps(float velocity, int n) {
    // Intangible, so that no collision can hold it back or disturb the rhythm being measured.
    auto* object = new ProbeObject(CollisionKind::intangible, Position(10, 10));
    object->setVelocityY(velocity);
    std::vector<int> moves;
    int lastY = object->getPosition().y;
    for (int step = 1; step <= n; ++step) {
        qv::WorldManager::getInstance().update();
        const int y = object->getPosition().y;
        // Adds one entry per cell, so a step that moves two cells appears twice. It counts growing
        // y only, which suits the positive velocities in the table.
        for (int cell = lastY; cell < y; ++cell) {
            moves.push_back(step);
        }
        lastY = y;
    }
    // The object is still in the world on return and goes at a later update; being intangible, it
    // does not hinder the next case.
    qv::WorldManager::getInstance().scheduleDeletion(object);
    return moves;
}

struct RhythmCase {
    float velocity;
    int steps;
    std::vector<int> moves; // one entry per cell moved, naming the step it moved in
};

// The rows follow from a countdown that starts at 1, loses the speed each step and gains 1 for
// each cell moved once it is no longer above zero. At 1.5 it reaches -0.5, moves one cell and
// stands at 0.5; the next step reaches -1 and moves two. At 0.2 the first move comes on step 6,
// not 5, because five float subtractions leave a remainder just above zero.
TEST_F(WorldManagerTest, VelocitiesMoveInTheirRhythm) {
    const RhythmCase cases[] = {
        {1.0f, 3, {1, 2, 3}}, {2.0f, 2, {1, 1, 2, 2}}, {1.5f, 4, {1, 2, 2, 3, 4, 4}},
        {0.5f, 6, {2, 4, 6}}, {0.25f, 8, {4, 8}},      {0.2f, 21, {6, 11, 16, 21}},
    };
    for (const RhythmCase& c : cases) {
        SCOPED_TRACE(c.velocity);
        EXPECT_EQ(movingSteps(c.velocity, c.steps), c.moves);
    }
}

TEST_F(WorldManagerTest, NegativeVelocityMovesTheOtherWayAndZeroLeavesTheCountdown) {
    auto* object = new ProbeObject(CollisionKind::intangible, Position(10, 10));
    object->setVelocityX(-1.0f);
    // The y velocity is zero, so this countdown must come through the update untouched.
    object->setCountdownY(0.5f);
    world.update();
    EXPECT_EQ(object->getPosition(), Position(9, 10));
    EXPECT_FLOAT_EQ(object->getCountdownY(), 0.5f);
}

// Velocities far beyond any sensible speed, or not numbers at all, still make a defined move: as
// far as the world lets anything go in their direction, or nowhere.
struct HugeVelocityCase {
    const char* name;
    float velocity;
    int direction; // +1 further down, -1 further up, 0 not at all
};

TEST_F(WorldManagerTest, HugeVelocitiesSaturateInsteadOfOverflowing) {
    const HugeVelocityCase cases[] = {
        {"3e9 down", 3e9f, 1},
        {"3e9 up", -3e9f, -1},
        {"largest float", std::numeric_limits<float>::max(), 1},
        {"infinity up", -std::numeric_limits<float>::infinity(), -1},
        {"not a number", std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const HugeVelocityCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto* object = new ProbeObject(CollisionKind::intangible, Position(10, 10));
        object->setVelocityY(c.velocity);
        int lastY = 10;
        for (int step = 0; step < 3; ++step) {
            world.update();
            const int y = object->getPosition().y;
            // The first step makes the whole jump to the limit. From there the same velocity has
            // nowhere further to go, so steps two and three must leave y alone; for the value that
            // is not a number, this holds from the start.
            EXPECT_EQ(y > lastY ? 1 : (y < lastY ? -1 : 0), step == 0 ? c.direction : 0) << "step " << step;
            // Far enough that no box or view offset around it can overflow.
            EXPECT_LE(std::abs(static_cast<long long>(y)), (INT_MAX + 1LL) / 2);
            lastY = y;
        }
        EXPECT_EQ(object->getPosition().x, 10);
        world.scheduleDeletion(object);
        // Runs the deletion now, so each case starts without the object of the case before.
        world.update();
    }
}

struct CollisionCase {
    CollisionKind mover;
    CollisionKind other;
    bool moves;
    int eventsEach;
};

// A move is refused just when both objects are blocking. Both hear of the collision unless one of
// them is intangible, in which case the move goes ahead in silence.
TEST_F(WorldManagerTest, CollisionKindsDecideEventsAndRefusal) {
    using K = CollisionKind;
    const CollisionCase cases[] = {
        {K::blocking, K::blocking, false, 1},  {K::blocking, K::passable, true, 1},
        {K::passable, K::blocking, true, 1},   {K::passable, K::passable, true, 1},
        {K::intangible, K::blocking, true, 0}, {K::blocking, K::intangible, true, 0},
        {K::passable, K::intangible, true, 0},
    };
    for (const CollisionCase& c : cases) {
        // Shows the pair as one number, the mover's kind in the tens and the other's in the units.
        SCOPED_TRACE(static_cast<int>(c.mover) * 10 + static_cast<int>(c.other));
        // Both objects are locals of the loop body, so they are gone before the next pair is set
        // up at the same cells.
        ProbeObject mover(c.mover, Position(5, 5));
        ProbeObject other(c.other, Position(6, 5));
        const int result = world.tryMove(&mover, Position(6, 5));
        EXPECT_EQ(result, c.moves ? 0 : -1);
        EXPECT_EQ(mover.getPosition(), c.moves ? Position(6, 5) : Position(5, 5));
        EXPECT_EQ(mover.countOf(qv::collisionEventType), c.eventsEach);
        EXPECT_EQ(other.countOf(qv::collisionEventType), c.eventsEach);
    }
}

TEST_F(WorldManagerTest, EveryCandidateHearsOfTheCollisionMoverFirstBeforeARefusal) {
    ProbeObject mover(CollisionKind::blocking, Position(0, 0));
    // Three cells wide, so at column 10 the mover covers columns 10 to 12 and meets a, b and c in
    // one move.
    mover.setBox(qv::Box({0, 0}, 3, 1));
    ProbeObject a(CollisionKind::passable, Position(10, 0));
    ProbeObject b(CollisionKind::blocking, Position(11, 0));
    ProbeObject c(CollisionKind::passable, Position(12, 0));
    std::vector<std::string> order;
    for (ProbeObject* probe : {&mover, &a, &b, &c}) {
        // The probe is captured by value because the loop variable changes; order and mover are
        // captured by reference and outlive the calls.
        probe->onEvent = [&order, &mover, probe](ProbeObject&, const qv::Event& event) {
            const auto& collision = static_cast<const qv::EventCollision&>(event);
            EXPECT_EQ(collision.getMover(), &mover);
            order.push_back(probe == &mover ? "mover" : "other");
        };
    }
    EXPECT_EQ(world.tryMove(&mover, Position(10, 0)), -1);
    // Three pairs, although b alone is reason enough to refuse: the object after it in the row is
    // still told before tryMove returns -1.
    EXPECT_EQ(order, (std::vector<std::string>{"mover", "other", "mover", "other", "mover", "other"}));
}

TEST_F(WorldManagerTest, AHandlerThatMakesTheOtherIntangibleLetsTheMoveGoAhead) {
    ProbeObject mover(CollisionKind::blocking, Position(0, 0));
    ProbeObject wall(CollisionKind::blocking, Position(1, 0));
    wall.onEvent = [](ProbeObject& self, const qv::Event&) {
        // The wall changes its kind while it is being told of the collision. The move then
        // succeeds, so refusal must be decided from the kinds as they stand after the handlers
        // have run.
        self.setCollisionKind(CollisionKind::intangible);
    };
    EXPECT_EQ(world.tryMove(&mover, Position(1, 0)), 0);
}

TEST_F(WorldManagerTest, FastMoversAreTestedOnlyAtTheirDestination) {
    auto* mover = new ProbeObject(CollisionKind::blocking, Position(0, 0));
    auto* wall = new ProbeObject(CollisionKind::blocking, Position(1, 0));
    mover->setVelocityX(2.0f);
    world.update();
    // Two cells in one step lead from column 0 to 2. The wall at column 1 is passed without an
    // event because the cells between are not tested.
    EXPECT_EQ(mover->getPosition(), Position(2, 0));
    EXPECT_TRUE(mover->received.empty());
    EXPECT_TRUE(wall->received.empty());
}

struct OutCase {
    Position from;
    Position to;
    bool out;
};

// The event marks the crossing from inside to outside. Columns 0 to 129 and row 91 still count as
// inside, so 129 to 130 reports it and 128 to 129 does not. An object already outside stays silent
// whether it moves further away, as from -1 to -2, or comes back.
TEST_F(WorldManagerTest, LeavingTheWorldIsReportedOnceAtItsEdge) {
    const OutCase cases[] = {
        {{129, 10}, {130, 10}, true},  {{128, 10}, {129, 10}, false}, {{-1, 10}, {-2, 10}, false},
        {{0, 10}, {-1, 10}, true},     {{10, 91}, {10, 92}, true},    {{10, -5}, {10, -4}, false},
        {{130, 10}, {129, 10}, false},
    };
    for (const OutCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from.x << "," << c.from.y);
        ProbeObject object(CollisionKind::intangible, c.from);
        world.tryMove(&object, c.to);
        EXPECT_EQ(object.countOf(qv::outEventType), c.out ? 1 : 0);
    }
}

// The corner is the target less half the view, 35 columns and 30 rows, then held inside the world:
// (64,30) gives (29,0). For (200,200) the corner stops at column 58, where 58 + 71 reaches the
// world's width of 129.
TEST_F(WorldManagerTest, CenterViewOnKeepsTheViewInsideTheWorld) {
    const std::pair<Position, Position> cases[] = {
        {{64, 30}, {29, 0}}, {{0, 0}, {0, 0}}, {{200, 200}, {58, 30}}, {{64, 60}, {29, 30}}};
    for (const auto& [target, corner] : cases) {
        world.centerViewOn(target);
        EXPECT_EQ(world.getViewBox().corner, corner);
        EXPECT_EQ(world.getViewBox().width, 71);
    }
}

TEST_F(WorldManagerTest, TheViewFollowsItsTarget) {
    ProbeObject target(CollisionKind::intangible, Position(64, 30));
    world.setViewTarget(&target);
    world.tryMove(&target, Position(80, 50));
    // No update is needed, as tryMove itself brings the view along: 80 - 35 is 45 and 50 - 30 is
    // 20.
    EXPECT_EQ(world.getViewBox().corner, Position(45, 20));
    // The target is a local object, so the world is told to let go of it before it goes out of
    // scope.
    world.setViewTarget(nullptr);
}

TEST_F(WorldManagerTest, DeletionHappensOnceAtTheNextUpdateIncludingCascades) {
    auto* first = new ProbeObject;
    auto* second = new ProbeObject;
    EXPECT_EQ(world.scheduleDeletion(first), 0);
    // Scheduling the same object twice is accepted, yet it must be deleted a single time.
    EXPECT_EQ(world.scheduleDeletion(first), 0);
    // A handler in the deletion walk that schedules another object: deleted in the same walk.
    struct Cascader : ProbeObject {
        ProbeObject* next = nullptr;
        // Runs while update is deleting objects, so the list of deletions grows during the walk
        // over it. The object in next must still be alive at this point.
        ~Cascader() override { qv::WorldManager::getInstance().scheduleDeletion(next); }
    };
    auto* cascader = new Cascader;
    cascader->next = second;
    world.scheduleDeletion(cascader);
    // Scheduling removes nothing yet; the single update below must bring the count from 3 to 0,
    // the object added by the destructor included.
    EXPECT_EQ(world.getObjectCount(), 3);
    world.update();
    EXPECT_EQ(world.getObjectCount(), 0);
}

TEST_F(WorldManagerTest, OnlyObjectsInViewAreDrawnButViewObjectsAlwaysAre) {
    // Two frames let the frame index tell whether an object was drawn: with the default delay of
    // 1, one draw moves it from 0 to 1.
    qv::Sprite sprite(2);
    sprite.setWidth(1);
    sprite.setHeight(1);
    sprite.pushFrame(qv::Frame(1, 1, "a", "0", "8"));
    sprite.pushFrame(qv::Frame(1, 1, "b", "0", "8"));
    ProbeObject inside(CollisionKind::intangible, Position(40, 10));
    ProbeObject outside(CollisionKind::intangible, Position(5, 10));
    inside.setSprite(&sprite);
    outside.setSprite(&sprite);
    qv::ViewObject label;
    label.setPosition(Position(-50, -50));
    struct CountingView : qv::ViewObject {
        int draws = 0;
        void draw() override { ++draws; }
    } offscreen;
    offscreen.setPosition(Position(500, 500));
    world.drawAll();
    EXPECT_EQ(inside.getFrameIndex(), 1);
    EXPECT_EQ(outside.getFrameIndex(), 0);
    EXPECT_EQ(offscreen.draws, 1);
}

TEST_F(WorldManagerTest, LayersAreDrawnInOrderAndUnknownLayersNever) {
    std::vector<int> drawn;
    struct Recorder : qv::Object {
        std::vector<int>* log = nullptr;
        void draw() override { log->push_back(getLayer()); }
    };
    Recorder objects[4];
    const int layers[] = {3, 0, 7, 1};
    for (int i = 0; i < 4; ++i) {
        // Set before drawAll, because draw writes through this pointer without checking it.
        objects[i].log = &drawn;
        objects[i].setLayer(layers[i]);
        // One place in view for the four of them, so that the layer alone decides what is drawn
        // and when.
        objects[i].setPosition(Position(40, 10));
    }
    world.drawAll();
    // The objects were made in the order 3, 0, 7, 1, so this result comes from sorting by layer,
    // and the one given 7 is missing.
    EXPECT_EQ(drawn, (std::vector<int>{0, 1, 3}));
}

} // namespace
