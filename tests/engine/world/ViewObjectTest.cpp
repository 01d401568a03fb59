/*
 * Checks the labelled value display: where it sits in the view, the text it shows and how it
 * answers view events. An event acts on view objects whose label equals its own, and a flag
 * decides whether the number replaces the value or is added to it. Events are either broadcast
 * through the world, which reaches each matching object, or handed to one object directly to see
 * the return value.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include <qv/world/EventView.h>
#include <qv/world/ViewObject.h>
#include <qv/world/WorldManager.h>

#include "WorldFixture.h"

namespace {

class ViewObjectTest : public qvtest::WorldFixture {};

TEST_F(ViewObjectTest, StartsIntangibleOnTheTopLayerAtTheTopCentre) {
    qv::ViewObject view;
    EXPECT_EQ(view.getTypeName(), "ViewObject");
    EXPECT_EQ(view.getCollisionKind(), qv::CollisionKind::intangible);
    EXPECT_EQ(view.getLayer(), qv::highestLayer);
    EXPECT_EQ(view.getPosition(), qv::Position(35, 1));
    // Changing the border places the object anew: without one it moves up from row 1 to row 0.
    view.setBorder(false);
    EXPECT_EQ(view.getPosition(), qv::Position(35, 0));
}

TEST_F(ViewObjectTest, LocationsFollowTheViewSize) {
    // The columns agree with a view 71 cells wide: 71 / 6 is 11, 71 / 2 is 35 and 71 * 5 / 6 is
    // 59.
    const std::pair<qv::ViewLocation, qv::Position> cases[] = {
        {qv::ViewLocation::topLeft, {11, 1}},       {qv::ViewLocation::topRight, {59, 1}},
        {qv::ViewLocation::centerCenter, {35, 30}}, {qv::ViewLocation::bottomLeft, {11, 60}},
        {qv::ViewLocation::bottomCenter, {35, 60}}, {qv::ViewLocation::bottomRight, {59, 60}},
    };
    qv::ViewObject view;
    for (const auto& [location, cell] : cases) {
        view.setLocation(location);
        EXPECT_EQ(view.getPosition(), cell);
    }
}

TEST_F(ViewObjectTest, TextShowsLabelAndValueWithOrWithoutBorder) {
    qv::ViewObject view;
    view.setLabel("L");
    view.setValue(12);
    EXPECT_EQ(view.displayText(), " L 12 ");
    view.setBorder(false);
    EXPECT_EQ(view.displayText(), "L 12");
    view.setValue(-7);
    EXPECT_EQ(view.displayText(), "L -7");
}

TEST_F(ViewObjectTest, ViewEventsSetOrAddByExactLabel) {
    auto* score = new qv::ViewObject;
    auto* twin = new qv::ViewObject;
    score->setLabel("Score: ");
    twin->setLabel("Score: ");
    score->setValue(10);
    qv::WorldManager& world = qv::WorldManager::getInstance();

    // The label lacks the colon and space, so nothing matches: the value stays 10 and the handler
    // returns 0 for an event it ignored.
    world.broadcastEvent(qv::EventView("Score", 5, false));
    EXPECT_EQ(score->getValue(), 10);
    EXPECT_EQ(score->handleEvent(qv::EventView("Score", 5, false)), 0);

    // Adds to both objects with this label: 10 - 3 is 7, and the twin goes from its initial 0 to
    // -3.
    world.broadcastEvent(qv::EventView("Score: ", -3, true));
    EXPECT_EQ(score->getValue(), 7);
    EXPECT_EQ(twin->getValue(), -3);

    EXPECT_EQ(score->handleEvent(qv::EventView("Score: ", -3, false)), 1);
    EXPECT_EQ(score->getValue(), -3);
}

struct SumCase {
    int value;
    int delta;
    int sum;
};

// A sum outside the range of int is held at the nearer end: INT_MIN + 1 with -2 added gives
// INT_MIN. INT_MAX plus INT_MIN fits and gives exactly -1, so large operands alone must not
// trigger the limit.
TEST_F(ViewObjectTest, AddingStopsAtTheEndsOfTheRange) {
    const SumCase cases[] = {
        {INT_MAX, 1, INT_MAX},        {INT_MAX - 1, 1, INT_MAX},    {INT_MIN, -1, INT_MIN},
        {INT_MAX, INT_MAX, INT_MAX},  {INT_MIN, INT_MIN, INT_MIN},  {INT_MAX, INT_MIN, -1},
        {INT_MIN + 1, -2, INT_MIN},   {5, -7, -2},
    };
    auto* view = new qv::ViewObject;
    view->setLabel("Score: ");
    for (const SumCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + " + " + std::to_string(c.delta));
        view->setValue(c.value);
        qv::WorldManager::getInstance().broadcastEvent(qv::EventView("Score: ", c.delta, true));
        EXPECT_EQ(view->getValue(), c.sum);
    }
}

} // namespace
