/*
 * Checks what the game's events carry and how a foot soldier's death spreads through the world.
 * The plain tests build events and read them back; the fixture test broadcasts a death before and
 * after a probe subscribes.
 */
#include <gtest/gtest.h>

#include <string>

#include <qv/world/WorldManager.h>

#include "GameConstants.h"
#include "WorldFixture.h"
#include "events/EventFootSoldierDeath.h"
#include "events/EventLevelComplete.h"
#include "events/EventLevelFailed.h"
#include "events/EventLevelHandled.h"

namespace {

TEST(GameEvents, CarryTheirTypeNames) {
    EXPECT_EQ(EventLevelComplete().getTypeName(), levelCompleteEventType);
    EXPECT_EQ(EventLevelFailed().getTypeName(), levelFailedEventType);
    EXPECT_EQ(EventLevelHandled(false, 0).getTypeName(), levelHandledEventType);
    // A null victim is enough here, because only the type name is read.
    EXPECT_EQ(EventFootSoldierDeath(nullptr).getTypeName(), footSoldierDeathEventType);
}

TEST(GameEvents, LevelHandledCarriesOutcomeAndScore) {
    const EventLevelHandled won(true, 1234);
    EXPECT_TRUE(won.isCompleted());
    EXPECT_EQ(won.getScore(), 1234);
    // The event keeps the score it was given even for a lost level, negative values included.
    const EventLevelHandled lost(false, -7);
    EXPECT_FALSE(lost.isCompleted());
    EXPECT_EQ(lost.getScore(), -7);
}

class GameEventsBroadcast : public qvtest::WorldFixture {};

TEST_F(GameEventsBroadcast, FootSoldierDeathReachesNobodyUntilSomeoneSubscribes) {
    qvtest::ProbeObject* const victim = new qvtest::ProbeObject;
    qvtest::ProbeObject* const listener = new qvtest::ProbeObject;
    qv::WorldManager& world = qv::WorldManager::getInstance();

    // With no subscription for the type, the broadcast returns 0 and reaches neither probe.
    EXPECT_EQ(world.broadcastEvent(EventFootSoldierDeath(victim)), 0);
    EXPECT_EQ(listener->countOf(footSoldierDeathEventType), 0);

    const qv::Object* seen = nullptr;
    listener->onEvent = [&seen](qvtest::ProbeObject&, const qv::Event& event) {
        // The cast below is valid only for this event type, so the name is checked first.
        if (event.getTypeName() == footSoldierDeathEventType) {
            seen = static_cast<const EventFootSoldierDeath&>(event).getVictim();
        }
    };
    ASSERT_EQ(listener->subscribe(footSoldierDeathEventType), 0);
    world.broadcastEvent(EventFootSoldierDeath(victim));
    EXPECT_EQ(seen, victim);
    // A subscription opens the type for every object, the victim included.
    EXPECT_EQ(victim->countOf(footSoldierDeathEventType), 1);
}

} // namespace
