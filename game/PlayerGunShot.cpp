/*
 * Flies the player's bullet until it leaves the world or strikes a type outside passedTypes. The
 * constructor subscribes to the two events that can end the flight and sets no velocity.
 * handleEvent tells those events apart, and handleCollision drops the bullet with an impact sound.
 * Damage is not dealt here: what was hit has to react to the collision itself, knowing the bullet
 * by its type name.
 */
#include "PlayerGunShot.h"

#include <string>

#include "EventCollision.h"
#include "LogManager.h"
#include "ResourceManager.h"
#include "WorldManager.h"

namespace {

const char* const spriteLabel = "playergunshot";

// What the bullet flies over: the tank's own side, its shells, the enemies' bullets and shells,
// and things low or high enough to miss.
const char* const passedTypes[] = {"EnemyCannonShot", "BarbWire", "PowerUp",         "Helicopter",
                                   "EnemyGunShot",    "Tank",     "PlayerCannonShot"};

bool isPassed(const std::string& typeName) {
    for (const char* passed : passedTypes) {
        if (typeName == passed) {
            return true;
        }
    }
    return false;
}

} // namespace

PlayerGunShot::PlayerGunShot(int x, int y) {
    qv::Sprite* const sprite = qv::ResourceManager::getInstance().findSprite(spriteLabel);
    if (sprite != nullptr) {
        setSprite(sprite);
    } else {
        qv::LogManager::getInstance().logMessage(
            "PlayerGunShot::PlayerGunShot(): Warning! Sprite '%s' not found", spriteLabel);
    }
    // Other objects compare this exact text to recognise the bullet, so changing it here means
    // changing it in their lists too.
    setTypeName("PlayerGunShot");
    setCollisionKind(qv::CollisionKind::passable);
    setPosition(qv::Position(x, y));
    subscribe(qv::outEventType);
    subscribe(qv::collisionEventType);
}

int PlayerGunShot::handleEvent(const qv::Event& event) {
    if (event.getTypeName() == qv::outEventType) {
        qv::WorldManager::getInstance().scheduleDeletion(this);
        return 1;
    }
    if (event.getTypeName() == qv::collisionEventType) {
        // The cast relies on the type name tested just above; it has no check of its own.
        handleCollision(static_cast<const qv::EventCollision&>(event));
        return 1;
    }
    return 0;
}

void PlayerGunShot::handleCollision(const qv::EventCollision& collision) {
    const qv::Object* const other =
        collision.getMover() == this ? collision.getOther() : collision.getMover();
    if (isPassed(other->getTypeName())) {
        return;
    }
    // Looked up at each impact rather than kept, and skipped when no such sound is found.
    qv::Sound* const impact = qv::ResourceManager::getInstance().findSound("gun-impact");
    if (impact != nullptr) {
        impact->play(false);
    }
    // Deletion is scheduled, not immediate, because the bullet is still inside its own handler
    // here.
    qv::WorldManager::getInstance().scheduleDeletion(this);
}
