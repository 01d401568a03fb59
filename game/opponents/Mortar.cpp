/*
 * Drops bombs on the tank at slightly irregular intervals while a crew is alive. step() runs two
 * countdowns, one for the next bomb and one for how long the firing frame stays up. Losing the
 * crew only clears m_manned, and the object stays in the world until a tank or shell removes it.
 */
#include "opponents/Mortar.h"

#include <cstdlib>

#include <qv/world/EventCollision.h>

#include "GameConstants.h"
#include "kit/Contact.h"
#include "kit/Demolition.h"
#include "kit/EnemyBombShot.h"
#include "kit/SoundCue.h"
#include "kit/SpriteLookup.h"
#include "opponents/Targeting.h"
#include "player/Tank.h"

namespace {
constexpr int fireInterval = 60;
// The crew's reloading varies by up to this many steps, so mortars drift out of step.
constexpr int fireJitter = 10;
constexpr int recoilInterval = 5;
constexpr int crewScore = 5;
constexpr int gunScore = 10;
} // namespace

Mortar::Mortar(TankHandle target, int x, int y)
    : Opponent(target, true), m_fire(fireInterval), m_recoil(recoilInterval) {
    SpriteLookup::attach(this, mortarType, "mortar", 0);
    setTypeName(mortarType);
    setCollisionKind(qv::CollisionKind::passable);
    subscribe(qv::outEventType);
    setPosition(qv::Position(x, y));
}

void Mortar::step() {
    m_fire.tick();
    m_recoil.tick();
    if (m_recoil.hasRunOut()) {
        m_firing = false;
    }
    if (!m_manned || !m_fire.hasRunOut()) {
        return;
    }
    // With an interval of 60 this gives 60 to 69 steps. The restart comes before the target test,
    // so a mortar that finds no target below it waits a whole interval before looking again.
    m_fire.restartAt(std::rand() % fireJitter + m_fire.getInterval());
    if (target() != nullptr && target()->getPosition().y > getPosition().y && Targeting::isOnScreen(*this)) {
        fire();
    }
}

void Mortar::fire() {
    const qv::Position aim = target()->getPosition();
    // The bomb is created on the target's own cell, not at the mortar, so it needs no aiming.
    new EnemyBombShot(aim.x, aim.y);
    m_recoil.restart();
    m_firing = true;
}

void Mortar::handleCollision(const qv::EventCollision& collision) {
    // Testing m_manned pays the crew's score once; later bullets change nothing.
    if (m_manned && Contact::involves(collision, playerGunShotType)) {
        m_manned = false;
        Demolition::awardScore(crewScore);
        Demolition::leaveExplosion(*this);
    }
    if (Contact::involves(collision, tankType) || Contact::involves(collision, playerCannonShotType)) {
        Demolition::leaveExplosion(*this);
        SoundCue::play("gun-impact");
        Demolition::awardScore(gunScore);
        Demolition::reportEnd(this);
        Demolition::remove(this);
    }
}

int Mortar::currentFrame() const {
    if (!m_manned) {
        return 0;
    }
    return m_firing ? 2 : 1;
}

void Mortar::draw() {
    SpriteLookup::drawFrame(*this, currentFrame());
}
