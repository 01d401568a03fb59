/*
 * Checks that the reticle follows the pointer and nothing else. Pointer moves are broadcast
 * through the input manager and must place it at the matching world cell, while button events are
 * handed to it directly and must leave it where it is. The fixture creates a fresh simulation and
 * reticle for each test, the simulation first because members are built in declaration order.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <qv/core/Event.h>
#include <qv/loop/InputManager.h>
#include <qv/world/EventMouse.h>
#include <qv/world/WorldManager.h>

#include "GameConstants.h"
#include "Simulation.h"
#include "player/Reticle.h"

namespace {

class ReticleTest : public ::testing::Test {
protected:
    Simulation game;
    Reticle* reticle = new Reticle;

    qv::Position viewCorner() const { return qv::WorldManager::getInstance().getViewBox().corner; }
};

TEST_F(ReticleTest, StartsAtTheViewCentreOnTop) {
    const qv::Box view = qv::WorldManager::getInstance().getViewBox();
    EXPECT_EQ(reticle->getPosition(),
              qv::Position(view.corner.x + view.width / 2, view.corner.y + view.height / 2));
    EXPECT_EQ(reticle->getTypeName(), reticleType);
    EXPECT_EQ(reticle->getCollisionKind(), qv::CollisionKind::intangible);
    EXPECT_EQ(reticle->getLayer(), 4);
}

TEST_F(ReticleTest, FollowsPointerMovesInWorldCells) {
    // Mouse events carry screen cells but objects live in world cells, so the view corner is
    // added. With a corner of (5, 0), screen cell (12, 34) would become (17, 34).
    const qv::Position corner = viewCorner();
    for (const qv::Position screen : {qv::Position(0, 0), qv::Position(70, 60), qv::Position(12, 34)}) {
        const qv::EventMouse moved(qv::MouseAction::moved, qv::MouseButton::undefined, screen);
        EXPECT_GT(qv::InputManager::getInstance().broadcastEvent(moved), 0);
        EXPECT_EQ(reticle->getPosition(), qv::Position(screen.x + corner.x, screen.y + corner.y));
    }
}

struct ButtonCase {
    qv::MouseAction action;
    qv::MouseButton button;
};

// GoogleTest prints the parameter of a failed case through this operator instead of as raw bytes.
std::ostream& operator<<(std::ostream& out, const ButtonCase& c) {
    return out << "action " << static_cast<int>(c.action) << " button " << static_cast<int>(c.button);
}

class ReticleIgnores : public ReticleTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(ReticleIgnores, ButtonEvents) {
    const qv::Position before = reticle->getPosition();
    // Cell (0, 0) lies away from the view centre where the reticle starts, so following the event
    // by mistake would show.
    const qv::EventMouse event(GetParam().action, GetParam().button, qv::Position(0, 0));
    EXPECT_EQ(reticle->handleEvent(event), 0);
    EXPECT_EQ(reticle->getPosition(), before);
}

INSTANTIATE_TEST_SUITE_P(ClickedAndHeld, ReticleIgnores,
                         ::testing::Values(ButtonCase{qv::MouseAction::clicked, qv::MouseButton::left},
                                           ButtonCase{qv::MouseAction::held, qv::MouseButton::left},
                                           ButtonCase{qv::MouseAction::held, qv::MouseButton::right}));

TEST_F(ReticleTest, NeverCollides) {
    // A blocking object moving onto the reticle's cell is not stopped.
    qv::Object* const mover = new qv::Object;
    // The mover starts one row above the reticle, and a result of 0 from tryMove() means the move
    // went through.
    mover->setPosition(qv::Position(reticle->getPosition().x, reticle->getPosition().y - 1));
    EXPECT_EQ(qv::WorldManager::getInstance().tryMove(mover, reticle->getPosition()), 0);
    EXPECT_EQ(reticle->handleEvent(qv::Event()), 0);
}

} // namespace
