/*
 * Sets up a concrete tooth that answers collisions alone and leaves other events, even leaving the
 * world, unhandled. A cannon shell in the collision wrecks it for one point, with no sound label.
 */
#include "terrain/DragonTooth.h"

#include <qv/world/EventCollision.h>

#include "GameConstants.h"
#include "kit/Demolition.h"
#include "kit/SpriteLookup.h"

DragonTooth::DragonTooth(int x, int y) {
    SpriteLookup::attach(this, dragonToothType, "dragontooth", 0);
    setTypeName(dragonToothType);
    setPosition(qv::Position(x, y));
    setCollisionKind(qv::CollisionKind::passable);
}

bool DragonTooth::isBrokenBy(const std::string& typeName) const {
    return typeName == playerCannonShotType;
}

int DragonTooth::handleEvent(const qv::Event& event) {
    if (event.getTypeName() != qv::collisionEventType) {
        return 0;
    }
    if (isBrokenIn(static_cast<const qv::EventCollision&>(event))) {
        Demolition::wreck(this, nullptr, 1);
    }
    // Meeting the tank counts as handled too, though the tooth stands.
    return 1;
}
