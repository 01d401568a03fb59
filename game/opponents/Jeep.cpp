/*
 * Runs an enemy that cycles through its driving frames and shoots at the tank on a fixed
 * countdown. Opponent::handleEvent calls step() for each step event and passes on collisions, and
 * drawing asks takeFrame() which picture to show. Gun hits go through m_hitWindow, which both
 * decides when the jeep is worn out and supplies the hit frame.
 */
#include "opponents/Jeep.h"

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
constexpr int fireInterval = 15;
constexpr int animationInterval = 15;
constexpr int drivingFrameCount = 4;
constexpr int hitFrame = 4;
constexpr int hitPoints = 5;
constexpr int muzzleOffset = 4;
constexpr float bulletSpeed = 1.0f;
constexpr int killScore = 20;
} // namespace

Jeep::Jeep(TankHandle target, int x, int y)
    : Opponent(target, true), m_fire(fireInterval), m_animation(animationInterval), m_hitWindow(hitPoints) {
    SpriteLookup::attach(this, jeepType, "jeep", 0);
    setTypeName(jeepType);
    setCollisionKind(qv::CollisionKind::passable);
    subscribe(qv::outEventType);
    setPosition(qv::Position(x, y));
}

void Jeep::step() {
    m_hitWindow.step();
    animate();
    // comesRound() stands first so that the countdown is consulted on every step, even with no
    // target in reach. isWithinReach() rejects a null target, which is what lets fire()
    // dereference target().
    if (m_fire.comesRound() && Targeting::isWithinReach(*this, target()) && Targeting::isOnScreen(*this)) {
        fire();
    }
}

void Jeep::animate() {
    if (m_animation.comesRound()) {
        m_drivingFrame = (m_drivingFrame + 1) % drivingFrameCount;
    }
}

void Jeep::fire() {
    const qv::Position muzzle = Targeting::muzzleToward(*this, *target(), muzzleOffset);
    // The jeep also fires at a tank on its own row; that bullet drops straight down (see aim).
    Targeting::aim(new EnemyGunShot(muzzle.x, muzzle.y), *target(), bulletSpeed);
    SoundCue::play("gun-shot");
}

void Jeep::handleCollision(const qv::EventCollision& collision) {
    if (Contact::involves(collision, playerGunShotType)) {
        m_hitWindow.registerHit();
    }
    // The hit is registered before this test, so the one that wears the jeep out also destroys it
    // in the same collision. A tank or cannon shell skips the count.
    if (!Contact::involves(collision, tankType) && !Contact::involves(collision, playerCannonShotType) &&
        !m_hitWindow.isWornOut()) {
        return;
    }
    Demolition::leaveExplosion(*this);
    SoundCue::play("gun-impact");
    Demolition::reportEnd(this);
    Demolition::awardScore(killScore);
    Demolition::remove(this);
}

int Jeep::takeFrame() {
    return m_hitWindow.takeHitFrame() ? hitFrame : m_drivingFrame;
}

void Jeep::draw() {
    SpriteLookup::drawFrame(*this, takeFrame());
}
