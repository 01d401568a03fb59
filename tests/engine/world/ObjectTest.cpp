/*
 * Follows an object from joining the world, through sprites, animation and subscriptions, to its
 * destruction. An object enters the world as it is constructed, so tests may drop the pointer they
 * get from new. A subscription is made on the object but recorded by the manager that owns the
 * event type, and the tests read it back there through subscribersOf.
 */
#include <gtest/gtest.h>

#include <qv/loop/GameManager.h>
#include <qv/loop/InputManager.h>
#include <qv/resources/Sprite.h>
#include <qv/world/WorldManager.h>

#include "EventTypeOwner.h"
#include "WorldFixture.h"

namespace {

using qvtest::EventTypeOwner;
using qvtest::gameManager;
using qvtest::inputManager;
using qvtest::ProbeObject;
using qvtest::worldManager;

class ObjectTest : public qvtest::WorldFixture {};

// Builds a sprite of identical frames, each string holding width * height characters. Objects are
// given its address, so the returned sprite has to stay in scope while they use it.
qv::Sprite makeSprite(int width, int height, int frames) {
    qv::Sprite sprite(frames);
    sprite.setWidth(width);
    sprite.setHeight(height);
    const std::string cells(static_cast<size_t>(width * height), 'x');
    const std::string digits(cells.size(), '0');
    for (int i = 0; i < frames; ++i) {
        sprite.pushFrame(qv::Frame(width, height, cells, digits, digits));
    }
    return sprite;
}

TEST_F(ObjectTest, NewObjectsJoinTheWorldWithConsecutiveIdsAndDefaults) {
    auto* first = new qv::Object;
    auto* second = new qv::Object;
    EXPECT_EQ(second->getId(), first->getId() + 1);
    EXPECT_EQ(qv::WorldManager::getInstance().getObjectCount(), 2);
    EXPECT_EQ(first->getTypeName(), "Object");
    EXPECT_EQ(first->getBox(), qv::Box({0, 0}, 1, 1));
    EXPECT_EQ(first->getCollisionKind(), qv::CollisionKind::blocking);
    EXPECT_EQ(first->getFrameDelay(), 1);
    EXPECT_TRUE(first->isSpriteCentered());
}

TEST_F(ObjectTest, SettingAVelocityRestartsThatAxisCountdown) {
    qv::Object object;
    // Both axes start at 0.3, so the test also notices a setter that restarts the wrong one.
    object.setCountdownX(0.3f);
    object.setCountdownY(0.3f);
    object.setVelocityX(0.5f);
    EXPECT_FLOAT_EQ(object.getCountdownX(), 1.0f);
    EXPECT_FLOAT_EQ(object.getCountdownY(), 0.3f);
}

TEST_F(ObjectTest, SetSpriteSizesTheBoxAndCentresItWhenAsked) {
    qv::Sprite sprite = makeSprite(5, 3, 1);
    auto* centred = new qv::Object;
    centred->setSprite(&sprite);
    // The corner is minus half the size, rounded toward zero: 5 / 2 gives -2 and 3 / 2 gives -1.
    EXPECT_EQ(centred->getBox(), qv::Box({-2, -1}, 5, 3));

    auto* cornered = new qv::Object;
    // Set before the sprite, because setSprite is the call that sizes and places the box.
    cornered->setSpriteCentered(false);
    cornered->setSprite(&sprite);
    EXPECT_EQ(cornered->getBox(), qv::Box({0, 0}, 5, 3));
}

TEST_F(ObjectTest, AnimationAdvancesEveryFrameDelayDrawsAndWraps) {
    qv::Sprite sprite = makeSprite(1, 1, 3);
    qv::Object object;
    object.setSprite(&sprite);
    object.setFrameDelay(2);
    std::vector<int> shown;
    for (int i = 0; i < 7; ++i) {
        // The index is read before each draw. With a delay of 2, each of the three frames is shown
        // for two draws, and the seventh reading is back at frame 0.
        shown.push_back(object.getFrameIndex());
        object.draw();
    }
    EXPECT_EQ(shown, (std::vector<int>{0, 0, 1, 1, 2, 2, 0}));

    // A delay of 0 stops the animation: two draws leave the index at 1.
    object.setFrameDelay(0);
    object.setFrameIndex(1);
    object.draw();
    object.draw();
    EXPECT_EQ(object.getFrameIndex(), 1);
}

TEST_F(ObjectTest, SubscriptionsGoToTheManagerThatOwnsTheType) {
    const EventTypeOwner cases[] = {{qv::stepEventType, gameManager},
                                    {qv::keyboardEventType, inputManager},
                                    {qv::mouseEventType, inputManager},
                                    {"footsoldierdeath", worldManager},
                                    {qv::viewEventType, worldManager}};
    for (const EventTypeOwner& c : cases) {
        SCOPED_TRACE(c.eventType);
        auto* object = new qv::Object;
        ASSERT_EQ(object->subscribe(c.eventType), 0);
        const qv::ObjectList* subscribers = c.owner().subscribersOf(c.eventType);
        // subscribersOf returns null for a type without subscribers, so this must hold before the
        // list is used.
        ASSERT_NE(subscribers, nullptr);
        EXPECT_TRUE(subscribers->contains(object));
    }
}

// The three types belong to three different managers. The object is the sole subscriber of each,
// so once update destroys it the types leave the tables and the lookups return null.
TEST_F(ObjectTest, DestructionWithdrawsEverySubscription) {
    auto* object = new qv::Object;
    object->subscribe(qv::stepEventType);
    object->subscribe(qv::mouseEventType);
    object->subscribe("levelfailed");
    qv::WorldManager::getInstance().scheduleDeletion(object);
    qv::WorldManager::getInstance().update();
    EXPECT_EQ(qv::GameManager::getInstance().subscribersOf(qv::stepEventType), nullptr);
    EXPECT_EQ(qv::InputManager::getInstance().subscribersOf(qv::mouseEventType), nullptr);
    EXPECT_EQ(qv::WorldManager::getInstance().subscribersOf("levelfailed"), nullptr);
}

TEST_F(ObjectTest, SubscriptionsAreRefusedPastOneHundredOrWhenTheManagerRefuses) {
    qv::Object object;
    EXPECT_EQ(object.subscribe("qv::nonsense-for-input"), 0); // the world takes any other type
    // Starts at 1 because the subscription above took the first place. Repeating one type uses up
    // a place each time, so the loop fills the object to its maximum and the next call is refused
    // without changing the count.
    for (int i = 1; i < qv::maxSubscriptions; ++i) {
        ASSERT_EQ(object.subscribe(qv::viewEventType), 0);
    }
    EXPECT_EQ(object.subscribe(qv::viewEventType), -1);
    EXPECT_EQ(object.getSubscriptionCount(), qv::maxSubscriptions);
    EXPECT_EQ(object.unsubscribe("never-subscribed"), -1);
}

} // namespace

namespace {

// The world holds 5000 objects and a subscriber list 5000 records, so the 5001st subscriber is
// neither in the world nor recorded. Once the others are gone its type leaves the table, and
// destroying it must still finish.
TEST_F(ObjectTest, DestroyingAnUnrecordedSubscriberAfterItsTypeClosedFinishes) {
    qv::WorldManager& world = qv::WorldManager::getInstance();
    std::vector<qv::Object*> crowd;
    for (int i = 0; i < qv::objectListCapacity; ++i) {
        crowd.push_back(new qv::Object);
        ASSERT_EQ(crowd.back()->subscribe("crowd"), 0);
    }
    auto* straggler = new qv::Object;
    // Subscribing still reports success although the manager's list is full, so the object
    // believes in a subscription the manager does not hold.
    ASSERT_EQ(straggler->subscribe("crowd"), 0);
    EXPECT_EQ(world.getObjectCount(), qv::objectListCapacity);

    for (qv::Object* object : crowd) {
        world.scheduleDeletion(object);
    }
    // Destroys the crowd, so the pointers in the vector dangle from here on and are not used
    // again.
    world.update();
    EXPECT_EQ(world.subscribersOf("crowd"), nullptr);
    delete straggler; // not in the world, so the world cannot delete it
    EXPECT_EQ(world.getObjectCount(), 0);
}

} // namespace
