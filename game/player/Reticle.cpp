/*
 * Keeps a red mark at the world cell under the mouse pointer, which the tank reads as its gun's
 * target and turret direction. Only mouse movement changes the position.
 */
#include "player/Reticle.h"

#include <qv/graphics/GraphicsManager.h>
#include <qv/world/EventMouse.h>
#include <qv/world/WorldManager.h>

#include "GameConstants.h"

Reticle::Reticle() {
    setTypeName(reticleType);
    setCollisionKind(qv::CollisionKind::intangible);
    setLayer(qv::highestLayer);
    const qv::Box view = qv::WorldManager::getInstance().getViewBox();
    // Starts in the middle of the view, so there is a usable aim before the mouse first moves.
    setPosition(qv::Position(view.corner.x + view.width / 2, view.corner.y + view.height / 2));
    subscribe(qv::mouseEventType);
}

int Reticle::handleEvent(const qv::Event& event) {
    if (event.getTypeName() != qv::mouseEventType) {
        return 0;
    }
    const qv::EventMouse& mouse = static_cast<const qv::EventMouse&>(event);
    if (mouse.getAction() != qv::MouseAction::moved) {
        return 0;
    }
    // The pointer reports screen cells; the gun aims at world cells.
    const qv::Position corner = qv::WorldManager::getInstance().getViewBox().corner;
    // With the view's corner at (0, 20), a pointer at screen cell (10, 5) aims at world cell (10,
    // 25).
    setPosition(qv::Position(mouse.getPosition().x + corner.x, mouse.getPosition().y + corner.y));
    return 1;
}

void Reticle::draw() {
    qv::GraphicsManager::getInstance().drawGlyph(getPosition().x, getPosition().y, '+', qv::RED);
}
