/*
 * Sets up a blinking mine and answers its collisions; other events go unhandled. The tank, a
 * bullet or a shell in the collision wrecks it with the cannon's sound and a score of 0.
 */
#include "terrain/Landmine.h"

#include <qv/world/EventCollision.h>

#include "GameConstants.h"
#include "kit/Demolition.h"
#include "kit/SpriteLookup.h"

namespace {
// Slow enough for the blink to read as a warning.
constexpr int blinkDelay = 5;
} // namespace

Landmine::Landmine(int x, int y) {
    SpriteLookup::attach(this, landmineType, "landmine", blinkDelay);
    setTypeName(landmineType);
    setPosition(qv::Position(x, y));
    setCollisionKind(qv::CollisionKind::passable);
}

bool Landmine::isBrokenBy(const std::string& typeName) const {
    return typeName == tankType || typeName == playerGunShotType || typeName == playerCannonShotType;
}

int Landmine::handleEvent(const qv::Event& event) {
    if (event.getTypeName() != qv::collisionEventType) {
        return 0;
    }
    if (isBrokenIn(static_cast<const qv::EventCollision&>(event))) {
        Demolition::wreck(this, "cannon-shot", 0);
    }
    // A collision with anything else is handled too, but leaves the mine in place.
    return 1;
}
