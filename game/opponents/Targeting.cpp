/*
 * Holds the stateless geometry behind enemy fire: whether a target is close enough, whether the
 * shooter is in view, and where a shot starts and drifts. Callers run a range test first, since
 * aim() and muzzleToward() take references and need a real target.
 */
#include "opponents/Targeting.h"

#include <cstdlib>

#include <qv/graphics/GraphicsManager.h>
#include <qv/world/Object.h>
#include <qv/world/WorldManager.h>

int Targeting::firingRange() {
    // Multiplying first matters in integers: 30 rows give 90 / 4 = 22, while 3 / 4 alone would be
    // 0.
    return qv::GraphicsManager::getInstance().getRows() * 3 / 4;
}

bool Targeting::isInFiringBand(const qv::Object& shooter, const qv::Object* target) {
    if (target == nullptr) {
        return false;
    }
    const int dy = target->getPosition().y - shooter.getPosition().y;
    return dy > 0 && dy < firingRange();
}

bool Targeting::isWithinReach(const qv::Object& shooter, const qv::Object* target) {
    if (target == nullptr) {
        return false;
    }
    return std::abs(target->getPosition().y - shooter.getPosition().y) < firingRange();
}

bool Targeting::isOnScreen(const qv::Object& shooter) {
    return qv::boxesOverlap(qv::worldBoxOf(&shooter), qv::WorldManager::getInstance().getViewBox());
}

float Targeting::aimedVelocityX(qv::Position muzzle, qv::Position target, float speed) {
    const int dy = target.y - muzzle.y;
    if (dy == 0) {
        return 0.0f;
    }
    // From (10, 5) to (16, 17) at speed 0.5 this is 0.5 * 6 / 12 = 0.25: 24 steps cover 12 rows
    // down and 6 columns across.
    return speed * static_cast<float>(target.x - muzzle.x) / static_cast<float>(dy);
}

void Targeting::aim(qv::Object* shot, const qv::Object& target, float speed) {
    shot->setVelocityX(aimedVelocityX(shot->getPosition(), target.getPosition(), speed));
}

qv::Position Targeting::muzzleToward(const qv::Object& shooter, const qv::Object& target, int offset) {
    const qv::Position position = shooter.getPosition();
    const int side = target.getPosition().x > position.x ? 1 : -1;
    return qv::Position(position.x + side * offset, position.y);
}
