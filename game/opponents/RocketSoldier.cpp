/*
 * Runs a stationary-looking launcher crewman who fires one aimed rocket per countdown round and
 * dies to a single player hit. m_loaded only selects the picture: step() sets it late in the
 * countdown and fire() clears it, but firing itself depends on the countdown and the target tests.
 */
#include "opponents/RocketSoldier.h"

#include <qv/world/EventCollision.h>

#include "GameConstants.h"
#include "kit/Contact.h"
#include "kit/Demolition.h"
#include "kit/EnemyRocketShot.h"
#include "kit/SoundCue.h"
#include "kit/SpriteLookup.h"
#include "opponents/Targeting.h"
#include "player/Tank.h"

namespace {
constexpr int fireInterval = 60;
constexpr int muzzleOffset = 3;
constexpr float rocketSpeed = 0.5f;
constexpr int killScore = 10;
} // namespace

RocketSoldier::RocketSoldier(TankHandle target, int x, int y)
    : Opponent(target, false), m_fire(fireInterval) {
    SpriteLookup::attach(this, rocketSoldierType, "rocketsoldier", 0);
    setTypeName(rocketSoldierType);
    setCollisionKind(qv::CollisionKind::passable);
    subscribe(qv::stepEventType);
    subscribe(qv::outEventType);
    setPosition(qv::Position(x, y));
}

void RocketSoldier::step() {
    // The result is kept so that the countdown advances before getRemaining() is read, whatever
    // the target is doing. With an interval of 60, the rocket shows again once fewer than 20 steps
    // remain.
    const bool round = m_fire.comesRound();
    // Reloading takes the first two thirds of the interval.
    if (m_fire.getRemaining() < m_fire.getInterval() / 3) {
        m_loaded = true;
    }
    if (round && Targeting::isInFiringBand(*this, target()) && Targeting::isOnScreen(*this)) {
        fire();
    }
}

void RocketSoldier::fire() {
    const qv::Position muzzle = Targeting::muzzleToward(*this, *target(), muzzleOffset);
    // aim() sets only the sideways velocity, so rocketSpeed has to equal the rocket's downward
    // speed for the path to cross the target.
    Targeting::aim(new EnemyRocketShot(muzzle.x, muzzle.y), *target(), rocketSpeed);
    m_loaded = false;
}

void RocketSoldier::handleCollision(const qv::EventCollision& collision) {
    if (!Contact::involvesPlayer(collision)) {
        return;
    }
    Demolition::leaveExplosion(*this);
    SoundCue::play("gun-impact");
    Demolition::awardScore(killScore);
    Demolition::remove(this);
}

int RocketSoldier::currentFrame() const {
    // Without a target he faces right.
    const bool targetToTheLeft = target() != nullptr && target()->getPosition().x < getPosition().x;
    const int facing = targetToTheLeft ? 0 : 2;
    return facing + (m_loaded ? 0 : 1);
}

void RocketSoldier::draw() {
    SpriteLookup::drawFrame(*this, currentFrame());
}
