/*
 * Moves a shot from flight to impact. The constructor dresses it from its profile, and handleEvent
 * then ends it either silently, when it leaves the world, or through handleCollision, which
 * consults the profile's pass-through list.
 */
#include "kit/Shot.h"

#include <string>

#include <qv/world/EventCollision.h>
#include <qv/world/WorldManager.h>

#include "kit/SmallExplosion.h"
#include "kit/SoundCue.h"
#include "kit/SpriteLookup.h"

// The profile is kept by reference, so it must outlive the shot; EnemyRocketShot passes a
// file-level constant.
Shot::Shot(const Profile& profile, qv::Position position) : m_profile(profile) {
    SpriteLookup::attach(this, profile.typeName, profile.spriteLabel, getFrameDelay());
    setTypeName(profile.typeName);
    setPosition(position);
    setCollisionKind(qv::CollisionKind::passable);
}

int Shot::handleEvent(const qv::Event& event) {
    if (event.getTypeName() == qv::outEventType) {
        qv::WorldManager::getInstance().scheduleDeletion(this);
        return 1;
    }
    if (event.getTypeName() == qv::collisionEventType) {
        handleCollision(static_cast<const qv::EventCollision&>(event));
        return 1;
    }
    return 0;
}

bool Shot::Profile::passesOver(const std::string& typeName) const {
    // Exact name comparison. The enemy rocket's table has seven names and its own is not among
    // them, so two rockets meeting do not pass over each other.
    for (int i = 0; i < passedCount; ++i) {
        if (typeName == passedTypes[i]) {
            return true;
        }
    }
    return false;
}

// Only the other side of the collision is looked at: a bullet that passes over its own kind
// would otherwise always find its own type name on the mover's side.
void Shot::handleCollision(const qv::EventCollision& collision) {
    const qv::Object* const other =
        collision.getMover() == this ? collision.getOther() : collision.getMover();
    if (m_profile.passesOver(other->getTypeName())) {
        return;
    }
    if (m_profile.impact == Impact::explosion) {
        // The pointer is not kept, because the explosion schedules its own deletion.
        new SmallExplosion(getPosition().x, getPosition().y);
    } else {
        SoundCue::play("gun-impact");
    }
    qv::WorldManager::getInstance().scheduleDeletion(this);
}
