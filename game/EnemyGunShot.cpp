/*
 * Flies an enemy bullet downward until it leaves the world or meets a type that isPassed does not
 * know. Its events arrive in handleEvent, which schedules deletion at the world's edge and hands
 * meetings to handleCollision. A meeting that stops the bullet plays an impact sound and leaves no
 * explosion.
 */
#include "EnemyGunShot.h"

#include <string>

#include "EventCollision.h"
#include "LogManager.h"
#include "ResourceManager.h"
#include "WorldManager.h"

namespace {

const char* const spriteLabel = "enemygunshot";

// Bullets cross every other shot and what stands low or flies high; anything solid stops them.
const char* const passedTypes[] = {"EnemyCannonShot",  "EnemyRocketShot", "EnemyGunShot", "BarbWire",
                                   "FootSoldier",      "RocketSoldier",   "Helicopter",   "PlayerGunShot",
                                   "PlayerCannonShot", "PowerUp"};

bool isPassed(const std::string& typeName) {
    for (const char* passed : passedTypes) {
        if (typeName == passed) {
            return true;
        }
    }
    return false;
}

} // namespace

EnemyGunShot::EnemyGunShot(int x, int y) {
    // A missing sprite is only logged; the bullet still gets its name, place and speed below, so
    // it goes on moving and colliding.
    qv::Sprite* const sprite = qv::ResourceManager::getInstance().findSprite(spriteLabel);
    if (sprite != nullptr) {
        setSprite(sprite);
    } else {
        qv::LogManager::getInstance().logMessage(
            "EnemyGunShot::EnemyGunShot(): Warning! Sprite '%s' not found", spriteLabel);
    }
    setTypeName("EnemyGunShot");
    setPosition(qv::Position(x, y));
    // Passable lets the bullet share a cell with what it meets and still hear of the meeting, so
    // the list above decides what ends it.
    setCollisionKind(qv::CollisionKind::passable);
    setVelocityY(1.0f);
}

int EnemyGunShot::handleEvent(const qv::Event& event) {
    if (event.getTypeName() == qv::outEventType) {
        qv::WorldManager::getInstance().scheduleDeletion(this);
        return 1;
    }
    // Returns 1 even for a passed object: the event counts as handled whether or not the bullet
    // survives it.
    if (event.getTypeName() == qv::collisionEventType) {
        handleCollision(static_cast<const qv::EventCollision&>(event));
        return 1;
    }
    return 0;
}

void EnemyGunShot::handleCollision(const qv::EventCollision& collision) {
    const qv::Object* const other =
        collision.getMover() == this ? collision.getOther() : collision.getMover();
    if (isPassed(other->getTypeName())) {
        return;
    }
    // The sound is optional: without it the bullet is still deleted, only silently.
    qv::Sound* const impact = qv::ResourceManager::getInstance().findSound("gun-impact");
    if (impact != nullptr) {
        impact->play(false);
    }
    qv::WorldManager::getInstance().scheduleDeletion(this);
}
