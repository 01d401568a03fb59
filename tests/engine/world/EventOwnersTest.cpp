/*
 * Checks which manager an event type is routed to, by comparing the address ownerOf returns with
 * that of the expected manager. Owners are handed over as functions that return a manager, not as
 * managers. Claims go into state shared by the whole program, so the claiming tests use type names
 * of their own.
 */
#include <gtest/gtest.h>

#include <string>

#include <qv/core/Constants.h>
#include <qv/world/EventOwners.h>

#include "EventTypeOwner.h"

namespace {

using qvtest::EventTypeOwner;
using qvtest::gameManager;
using qvtest::inputManager;
using qvtest::worldManager;

// The loop's claims are made as the program starts, before any test asks.
TEST(EventOwnersTest, EachTypeBelongsToTheManagerThatBroadcastsIt) {
    const EventTypeOwner cases[] = {
        {qv::stepEventType, gameManager},   {qv::keyboardEventType, inputManager},
        {qv::mouseEventType, inputManager}, {qv::collisionEventType, worldManager},
        {qv::viewEventType, worldManager},  {"game::levelComplete", worldManager},
    };
    for (const EventTypeOwner& c : cases) {
        EXPECT_EQ(&qv::EventOwners::ownerOf(c.eventType), &c.owner()) << c.eventType;
    }
}

TEST(EventOwnersTest, AClaimWithoutATypeOrAnOwnerIsRefused) {
    EXPECT_FALSE(qv::EventOwners::claim(nullptr, gameManager));
    EXPECT_FALSE(qv::EventOwners::claim("", gameManager));
    EXPECT_FALSE(qv::EventOwners::claim("test::unowned", nullptr));
    // After the refused claims the type has no owner, and the lookup falls back to the world
    // manager.
    EXPECT_EQ(&qv::EventOwners::ownerOf("test::unowned"), &worldManager());
}

TEST(EventOwnersTest, ALaterClaimOfATypeReplacesTheFirst) {
    ASSERT_TRUE(qv::EventOwners::claim("test::handedOver", gameManager));
    ASSERT_TRUE(qv::EventOwners::claim("test::handedOver", inputManager));
    EXPECT_EQ(&qv::EventOwners::ownerOf("test::handedOver"), &inputManager());
}

} // namespace
