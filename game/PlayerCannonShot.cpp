/*
 * Runs the player's shell from the muzzle to its end, at the world's edge or at the first object
 * whose type is not in passedTypes. The constructor sets sprite, place and subscriptions but no
 * velocity, which is left to the code that fires it. handleEvent then routes each event by type
 * name, and handleCollision either ignores the meeting or replaces the shell with a
 * SmallExplosion.
 */
#include "PlayerCannonShot.h"

#include <string>

#include "EventCollision.h"
#include "LogManager.h"
#include "ResourceManager.h"
#include "SmallExplosion.h"
#include "WorldManager.h"

namespace {

const char* const spriteLabel = "playercannonshot";

// The shell flies through its own tank and bullets, power-ups it would otherwise destroy, and the
// enemies' bullets.
const char* const passedTypes[] = {"Tank", "PlayerGunShot", "PowerUp", "EnemyGunShot"};

// A linear search is enough for four names. "EnemyGunShot" gives true and the shell flies on;
// "EnemyCannonShot" is not listed, so the two shells' meeting ends this one.
bool isPassed(const std::string& typeName) {
    for (const char* passed : passedTypes) {
        if (typeName == passed) {
            return true;
        }
    }
    return false;
}

} // namespace

PlayerCannonShot::PlayerCannonShot(int x, int y) {
    qv::Sprite* const sprite = qv::ResourceManager::getInstance().findSprite(spriteLabel);
    if (sprite != nullptr) {
        setSprite(sprite);
    } else {
        qv::LogManager::getInstance().logMessage(
            "PlayerCannonShot::PlayerCannonShot(): Warning! Sprite '%s' not found", spriteLabel);
    }
    setTypeName("PlayerCannonShot");
    setCollisionKind(qv::CollisionKind::passable);
    // The muzzle is above the tank's centre.
    setPosition(qv::Position(x, y - 1));
    subscribe(qv::outEventType);
    subscribe(qv::collisionEventType);
}

int PlayerCannonShot::handleEvent(const qv::Event& event) {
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

void PlayerCannonShot::handleCollision(const qv::EventCollision& collision) {
    // Picks the party that is not this shell, since the event may name the shell as mover or as
    // the one run into.
    const qv::Object* const other =
        collision.getMover() == this ? collision.getOther() : collision.getMover();
    if (isPassed(other->getTypeName())) {
        return;
    }
    // The blast appears at the shell's own position, not the other object's, which matters when
    // that object is many cells wide.
    new SmallExplosion(getPosition().x, getPosition().y);
    qv::WorldManager::getInstance().scheduleDeletion(this);
}
