/*
 * Checks how managers keep subscriptions and deliver events, mostly through the world manager.
 * Probe objects record the events they receive, so a test can compare what broadcastEvent returns
 * with what arrived. A subscription opens an event type for its manager, and the removal of the
 * last one closes it again; an open type is delivered to the objects in the world, subscribed or
 * not.
 */
#include <gtest/gtest.h>

#include <qv/loop/GameManager.h>
#include <qv/world/EventStep.h>
#include <qv/world/WorldManager.h>

#include "LogLines.h"
#include "WorldFixture.h"

namespace {

using qvtest::ProbeObject;

class ManagerTest : public qvtest::WorldFixture {
protected:
    qv::WorldManager& world = qv::WorldManager::getInstance();
};

TEST_F(ManagerTest, ABroadcastReachesNobodyUntilTheTypeIsOpenThenEveryObject) {
    auto* listener = new ProbeObject;
    auto* bystander = new ProbeObject;
    const qv::Event event;
    // The result is the number of objects reached: 0 while nobody has subscribed to the type.
    EXPECT_EQ(world.broadcastEvent(event), 0);
    EXPECT_TRUE(bystander->received.empty());

    ASSERT_EQ(listener->subscribe(qv::undefinedEventType), 0);
    // One subscription is enough for both objects to receive the event, including the bystander
    // that asked for nothing.
    EXPECT_EQ(world.broadcastEvent(event), 2);
    EXPECT_EQ(bystander->countOf(qv::undefinedEventType), 1);
    EXPECT_EQ(listener->countOf(qv::undefinedEventType), 1);
}

TEST_F(ManagerTest, DoubleSubscriptionIsRecordedTwiceAndUnsubscribingOnceKeepsTheType) {
    auto* object = new ProbeObject;
    object->subscribe("twice");
    object->subscribe("twice");
    ASSERT_EQ(world.subscribersOf("twice")->getCount(), 2);
    EXPECT_EQ(object->unsubscribe("twice"), 0);
    // Each unsubscribe takes away one entry, so the count goes from 2 to 1; the second call
    // removes the last entry and the type with it, after which the lookup gives null.
    ASSERT_NE(world.subscribersOf("twice"), nullptr);
    EXPECT_EQ(world.subscribersOf("twice")->getCount(), 1);
    EXPECT_EQ(object->unsubscribe("twice"), 0);
    EXPECT_EQ(world.subscribersOf("twice"), nullptr);
}

TEST_F(ManagerTest, RemoveSubscriberTellsAKnownTypeFromAnUnknownOne) {
    auto* member = new ProbeObject;
    auto* stranger = new ProbeObject;
    member->subscribe("known");
    // Success only means that the type is known: the stranger had no entry, and the member's is
    // untouched.
    EXPECT_EQ(world.removeSubscriber(stranger, "known"), 0);
    EXPECT_EQ(world.subscribersOf("known")->getCount(), 1);
    EXPECT_EQ(world.removeSubscriber(stranger, "unknown"), -1);
}

TEST_F(ManagerTest, TheHundredAndFirstEventTypeIsRefused) {
    auto* object = new ProbeObject;
    // Types that are already open take up places too. With one open, the loop adds type-1 to
    // type-99 and so fills the table of 100.
    const int alreadyOpen = world.getEventTypeCount();
    for (int i = alreadyOpen; i < qv::maxEventTypes; ++i) {
        ASSERT_EQ(world.addSubscriber(object, "type-" + std::to_string(i)), 0);
    }
    EXPECT_EQ(world.addSubscriber(object, "one-too-many"), -1);
    EXPECT_EQ(world.addSubscriber(object, "type-99"), 0); // a known type still takes subscribers
    // Takes back the second entry made just above, so that the loop below, which removes one entry
    // per type, can close this type as well.
    world.removeSubscriber(object, "type-99");
    for (int i = alreadyOpen; i < qv::maxEventTypes; ++i) {
        world.removeSubscriber(object, "type-" + std::to_string(i));
    }
    EXPECT_EQ(world.getEventTypeCount(), alreadyOpen);
}

// Pairs a manager with an event type it must refuse and the log line it must write. The manager is
// reached through a function, so it is looked up only when the case runs.
struct InvalidCase {
    qv::Manager& (*manager)();
    const char* eventType;
    const char* message;
};

TEST_F(ManagerTest, EachManagerRefusesTypesItDoesNotOwnWithItsMessage) {
    const InvalidCase cases[] = {
        {[]() -> qv::Manager& { return qv::GameManager::getInstance(); }, qv::viewEventType,
         "GameManager::isValid(): Event qv::view is not valid."},
        {[]() -> qv::Manager& { return qv::WorldManager::getInstance(); }, qv::stepEventType,
         "WorldManager::isValid(): Event qv::step is not valid."},
        {[]() -> qv::Manager& { return qv::WorldManager::getInstance(); }, qv::keyboardEventType,
         "WorldManager::isValid(): Event qv::keyboard is not valid."},
        {[]() -> qv::Manager& { return qv::WorldManager::getInstance(); }, qv::mouseEventType,
         "WorldManager::isValid(): Event qv::mouse is not valid."},
    };
    auto* object = new ProbeObject;
    for (const InvalidCase& c : cases) {
        SCOPED_TRACE(c.message);
        // Subscribing goes directly to the chosen manager, so the refusal comes from that manager
        // and not from the object's own subscribe.
        EXPECT_EQ(c.manager().addSubscriber(object, c.eventType), -1);
        EXPECT_TRUE(qvtest::LogLines::contains(c.message));
    }
}

TEST_F(ManagerTest, ObjectsCreatedDuringABroadcastMissItAndDeletedOnesStillGetIt) {
    auto* creator = new ProbeObject;
    creator->subscribe("spawn");
    ProbeObject* created = nullptr;
    auto* doomed = new ProbeObject;
    // Acts in the middle of the broadcast: the first "spawn" adds one object and marks another for
    // deletion. The null check keeps a later event from creating a second one.
    creator->onEvent = [&](ProbeObject&, const qv::Event& event) {
        if (event.getTypeName() == "spawn" && created == nullptr) {
            created = new ProbeObject;
            qv::WorldManager::getInstance().scheduleDeletion(doomed);
        }
    };
    qv::Event spawn;
    spawn.setTypeName("spawn");
    // The two reached are creator and doomed: the new object is not counted, and the one marked
    // for deletion still is, because it stays in the world for the time being.
    EXPECT_EQ(world.broadcastEvent(spawn), 2);
    ASSERT_NE(created, nullptr);
    EXPECT_TRUE(created->received.empty());
    EXPECT_EQ(doomed->countOf("spawn"), 1);
}

} // namespace
