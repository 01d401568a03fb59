/*
 * Runs a standing rifleman who shoots aimed bullets and dies at the first touch of anything of the
 * player's. Each step tests countdown, range and view, in that order, before fire reads the
 * target. The drawn frame is worked out afresh from the target's column, so no facing is stored.
 */
#include "opponents/FootSoldier.h"

#include <cstdlib>

#include <qv/world/EventCollision.h>

#include "GameConstants.h"
#include "kit/Contact.h"
#include "kit/Demolition.h"
#include "kit/EnemyGunShot.h"
#include "kit/SoundCue.h"
#include "kit/SpriteLookup.h"
#include "opponents/Targeting.h"
#include "player/Tank.h"

namespace {
// Each soldier gets his own rhythm, 15 to 19 steps, so that a squad does not fire in volleys.
int pickFireInterval() {
    // A remainder of 0 to 4 on top of 15: a random 7 leaves 2, giving 17 steps.
    return std::rand() % 5 + 15;
}

constexpr int muzzleOffset = 2;
constexpr float bulletSpeed = 1.0f;
constexpr int killScore = 5;
} // namespace

FootSoldier::FootSoldier(TankHandle target, int x, int y)
    : Opponent(target, true), m_fire(pickFireInterval()) {
    SpriteLookup::attach(this, footSoldierType, "footsoldier", 0);
    setTypeName(footSoldierType);
    setCollisionKind(qv::CollisionKind::passable);
    subscribe(qv::stepEventType);
    subscribe(qv::outEventType);
    setPosition(qv::Position(x, y));
}

void FootSoldier::step() {
    if (m_fire.comesRound() && Targeting::isInFiringBand(*this, target()) && Targeting::isOnScreen(*this)) {
        fire();
    }
}

// Dereferences the target with no test of its own, so it belongs behind the checks in step.
void FootSoldier::fire() {
    const qv::Position muzzle = Targeting::muzzleToward(*this, *target(), muzzleOffset);
    Targeting::aim(new EnemyGunShot(muzzle.x, muzzle.y), *target(), bulletSpeed);
}

void FootSoldier::handleCollision(const qv::EventCollision& collision) {
    if (!Contact::involvesPlayer(collision)) {
        return;
    }
    Demolition::leaveExplosion(*this);
    SoundCue::play("gun-impact");
    Demolition::reportEnd(this);
    Demolition::awardScore(killScore);
    Demolition::remove(this);
}

int FootSoldier::currentFrame() const {
    // A missing target, or one in the same column, counts as left and gives frame 1.
    const bool targetToTheRight = target() != nullptr && target()->getPosition().x > getPosition().x;
    return targetToTheRight ? 0 : 1;
}

void FootSoldier::draw() {
    SpriteLookup::drawFrame(*this, currentFrame());
}
