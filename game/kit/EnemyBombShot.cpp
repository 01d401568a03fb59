#include "kit/EnemyBombShot.h"

#include <qv/core/Event.h>
#include <qv/core/LogManager.h>
#include <qv/resources/ResourceManager.h>
#include <qv/world/WorldManager.h>

#include "GameConstants.h"
#include "kit/SmallExplosion.h"
#include "kit/SoundCue.h"

namespace {
const char* const spriteLabel = "enemybombshot";
constexpr int fuseStepsPerFrame = 10;
} // namespace

EnemyBombShot::EnemyBombShot(int x, int y) : m_fuse(fuseStepsPerFrame) {
    qv::Sprite* const sprite = qv::ResourceManager::getInstance().findSprite(spriteLabel);
    if (sprite != nullptr) {
        setSprite(sprite);
        setFrameDelay(fuseStepsPerFrame);
    } else {
        qv::LogManager::getInstance().logMessage(
            "EnemyBombShot::EnemyBombShot(): Warning! Sprite '%s' not found", spriteLabel);
    }
    setTypeName(enemyBombShotType);
    setPosition(qv::Position(x, y));
    setCollisionKind(qv::CollisionKind::intangible);
    subscribe(qv::stepEventType);
    // The fuse burns for one pass through the animation; a bomb without a sprite burns as a
    // single-frame one would.
    if (sprite != nullptr && sprite->getFrameCount() > 0) {
        m_fuse = sprite->getFrameCount() * fuseStepsPerFrame;
    }
}

int EnemyBombShot::handleEvent(const qv::Event& event) {
    if (event.getTypeName() != qv::stepEventType) {
        return 0;
    }
    if (--m_fuse <= 0) {
        detonate();
    }
    return 1;
}

void EnemyBombShot::detonate() {
    new SmallExplosion(getPosition().x, getPosition().y);
    SoundCue::play("cannon-shot");
    // Moving onto its own cell while tangible hands a collision to everything under the bomb now,
    // and only to that.
    setCollisionKind(qv::CollisionKind::passable);
    qv::WorldManager::getInstance().tryMove(this, getPosition());
    qv::WorldManager::getInstance().scheduleDeletion(this);
}
