/*
 * Carries an enemy shell from the cell it is fired from until it leaves the world or meets
 * something that stops it. The constructor gives it a sprite and a fixed fall, and handleEvent
 * sorts what it hears by type name. Collisions go on to handleCollision, which asks isPassed
 * whether the shell flies on or ends in a SmallExplosion. Both endings leave the deletion to
 * WorldManager.
 */
#include "EnemyCannonShot.h"

#include <string>

#include "EventCollision.h"
#include "LogManager.h"
#include "ResourceManager.h"
#include "SmallExplosion.h"
#include "WorldManager.h"

namespace {

const char* const spriteLabel = "enemycannonshot";

// Unlike bullets, shells stop each other and are stopped by the player's shells.
const char* const passedTypes[] = {"EnemyGunShot",  "EnemyRocketShot", "BarbWire",      "FootSoldier",
                                   "RocketSoldier", "Helicopter",      "PlayerGunShot", "PowerUp"};

// Compares the whole name, case included. A type missing from the list stops the shell, so a new
// kind of object is an obstacle until it is added.
bool isPassed(const std::string& typeName) {
    for (const char* passed : passedTypes) {
        if (typeName == passed) {
            return true;
        }
    }
    return false;
}

} // namespace

EnemyCannonShot::EnemyCannonShot(int x, int y) {
    qv::Sprite* const sprite = qv::ResourceManager::getInstance().findSprite(spriteLabel);
    if (sprite != nullptr) {
        setSprite(sprite);
    } else {
        qv::LogManager::getInstance().logMessage(
            "EnemyCannonShot::EnemyCannonShot(): Warning! Sprite '%s' not found", spriteLabel);
    }
    setTypeName("EnemyCannonShot");
    setPosition(qv::Position(x, y));
    setCollisionKind(qv::CollisionKind::passable);
    setVelocityY(2.0f);
}

int EnemyCannonShot::handleEvent(const qv::Event& event) {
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

void EnemyCannonShot::handleCollision(const qv::EventCollision& collision) {
    // The shell can be either party: when something drives into it, that object is the mover and
    // getOther() would be the shell itself.
    const qv::Object* const other =
        collision.getMover() == this ? collision.getOther() : collision.getMover();
    if (isPassed(other->getTypeName())) {
        return;
    }
    new SmallExplosion(getPosition().x, getPosition().y);
    qv::WorldManager::getInstance().scheduleDeletion(this);
}
