/*
 * Shows a short-lived explosion that counts step events down to its own deletion. The constructor
 * sets the count from the sprite, and handleEvent spends one per step.
 */
#include "kit/SmallExplosion.h"

#include <qv/core/Event.h>
#include <qv/core/LogManager.h>
#include <qv/resources/ResourceManager.h>
#include <qv/world/WorldManager.h>

#include "GameConstants.h"

namespace {
const char* const spriteLabel = "smallexplosion";
}

SmallExplosion::SmallExplosion(int x, int y) : m_timeToLive(1) {
    qv::Sprite* const sprite = qv::ResourceManager::getInstance().findSprite(spriteLabel);
    if (sprite != nullptr) {
        setSprite(sprite);
    } else {
        qv::LogManager::getInstance().logMessage(
            "SmallExplosion::SmallExplosion(): Warning! Sprite '%s' not found", spriteLabel);
    }
    setTypeName(smallExplosionType);
    setCollisionKind(qv::CollisionKind::intangible);
    // The countdown runs on these step events; without them the explosion would never be removed.
    subscribe(qv::stepEventType);
    setPosition(qv::Position(x, y));
    // Without a sprite there is nothing to show: the explosion lasts the one step a single frame would.
    if (sprite != nullptr && sprite->getFrameCount() > 0) {
        m_timeToLive = sprite->getFrameCount();
    }
}

int SmallExplosion::handleEvent(const qv::Event& event) {
    if (event.getTypeName() != qv::stepEventType) {
        return 0;
    }
    // Decrements before testing, so a count of 1 ends on the first step and a count of 8 on the
    // eighth.
    if (--m_timeToLive <= 0) {
        qv::WorldManager::getInstance().scheduleDeletion(this);
    }
    return 1;
}
