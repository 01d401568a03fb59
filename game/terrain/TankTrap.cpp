/*
 * Sets up a tank trap and answers step, collision and out events. The tank or a cannon shell in a
 * collision wrecks it with a sound but a score of 0, while leaving the world removes it without
 * either.
 */
#include "terrain/TankTrap.h"

#include <qv/world/EventCollision.h>

#include "GameConstants.h"
#include "kit/Demolition.h"
#include "kit/SpriteLookup.h"

TankTrap::TankTrap(int x, int y) {
    SpriteLookup::attach(this, tankTrapType, "tanktrap", 0);
    setTypeName(tankTrapType);
    setPosition(qv::Position(x, y));
    setCollisionKind(qv::CollisionKind::passable);
}

bool TankTrap::isBrokenBy(const std::string& typeName) const {
    return typeName == tankType || typeName == playerCannonShotType;
}

int TankTrap::handleEvent(const qv::Event& event) {
    const std::string& type = event.getTypeName();
    if (type == qv::stepEventType) {
        // Nothing about a trap changes with time; it answers the step as the rest of the scenery does.
        return 1;
    }
    if (type == qv::collisionEventType) {
        if (isBrokenIn(static_cast<const qv::EventCollision&>(event))) {
            Demolition::wreck(this, "gun-impact", 0);
        }
        // Gun fire and other harmless meetings end here as well: handled, with the trap unchanged.
        return 1;
    }
    if (type == qv::outEventType) {
        Demolition::remove(this);
        return 1;
    }
    return 0;
}
