/*
 * Runs scenery that wears down, with everything that differs between kinds read from its Profile.
 * Step events run the hit window down, and collisions either destroy the piece at once or cost it
 * a hit point through that window. Drawing takes the hit frame from the same window. Destruction
 * may first leave a power-up, then wrecks the piece with the profile's sound and score.
 */
#include "terrain/Destructible.h"

#include <cstdlib>

#include <qv/world/EventCollision.h>

#include "GameConstants.h"
#include "kit/Contact.h"
#include "kit/Demolition.h"
#include "kit/SpriteLookup.h"

Destructible::Destructible(const Profile& profile, int x, int y)
    : m_profile(profile), m_hitWindow(profile.hitPoints) {
    // The draw override picks the frame, so the engine's animation stays still.
    SpriteLookup::attach(this, profile.className, profile.spriteLabel, 0);
    setTypeName(profile.className);
    setPosition(qv::Position(x, y));
    setCollisionKind(qv::CollisionKind::passable);
}

int Destructible::handleEvent(const qv::Event& event) {
    const std::string& type = event.getTypeName();
    if (type == qv::stepEventType) {
        m_hitWindow.step();
        return 1;
    }
    if (type == qv::collisionEventType) {
        handleCollision(static_cast<const qv::EventCollision&>(event));
        return 1;
    }
    if (type == qv::outEventType && m_profile.removedWhenOut) {
        Demolition::remove(this);
        return 1;
    }
    return 0;
}

bool Destructible::isBrokenBy(const std::string& typeName) const {
    return typeName == tankType || typeName == playerCannonShotType;
}

void Destructible::handleCollision(const qv::EventCollision& collision) {
    // A further collision after the piece is removed must not score or drop a power-up again.
    if (Demolition::isRemoved(*this)) {
        return;
    }
    if (Contact::involves(collision, playerGunShotType)) {
        m_hitWindow.registerHit();
    }
    // Tested after the hit is registered, so the hit that takes the last point destroys the piece
    // at once: with 5 points, the fifth counted one.
    if (isBrokenIn(collision) || m_hitWindow.isWornOut()) {
        destroy();
    }
}

void Destructible::destroy() {
    if (m_profile.dropsPowerUp) {
        dropPowerUp();
    }
    Demolition::wreck(this, m_profile.soundLabel, m_profile.score);
}

void Destructible::dropPowerUp() {
    // Only remainder 2 of 0 to 3 drops anything.
    if (std::rand() % 4 != 2) {
        return;
    }
    const qv::Position position = getPosition();
    PowerUp* const powerUp = new PowerUp(m_profile.dropKind, position.x, position.y);
    // The power-up drifts on with the scenery the building stood in.
    powerUp->setVelocityY(getVelocityY());
}

void Destructible::draw() {
    SpriteLookup::drawFrame(*this, m_hitWindow.takeHitFrame() ? 1 : 0);
}
