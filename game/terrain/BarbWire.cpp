/*
 * Sets up a piece of wire and answers its collision and out events. A collision wrecks it only
 * when the tank or a cannon shell takes part, for one point; leaving the world removes it without
 * sound or score.
 */
#include "terrain/BarbWire.h"

#include <qv/world/EventCollision.h>

#include "GameConstants.h"
#include "kit/Demolition.h"
#include "kit/SpriteLookup.h"

BarbWire::BarbWire(int x, int y) {
    SpriteLookup::attach(this, barbWireType, "barbwire", 0);
    setTypeName(barbWireType);
    setPosition(qv::Position(x, y));
    setCollisionKind(qv::CollisionKind::passable);
}

bool BarbWire::isBrokenBy(const std::string& typeName) const {
    return typeName == tankType || typeName == playerCannonShotType;
}

int BarbWire::handleEvent(const qv::Event& event) {
    const std::string& type = event.getTypeName();
    if (type == qv::collisionEventType) {
        if (isBrokenIn(static_cast<const qv::EventCollision&>(event))) {
            Demolition::wreck(this, "gun-impact", 1);
        }
        // Answered as handled even when the wire holds, as under gun fire.
        return 1;
    }
    if (type == qv::outEventType) {
        Demolition::remove(this);
        return 1;
    }
    return 0;
}
