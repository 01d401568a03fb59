/*
 * Runs an enemy tank that follows the player's column and shells straight down. Each step ticks
 * the move countdown, lines up by at most one column, then tests whether a shot is due and worth
 * firing. Sidesteps go through the world's tryMove rather than a sideways velocity, and are paced
 * by a countdown separate from the gun's. A collision with the player's tank or cannon shell ends
 * it; others are ignored.
 */
#include "opponents/EnemyTank.h"

#include <cstdlib>

#include <qv/world/EventCollision.h>
#include <qv/world/WorldManager.h>

#include "GameConstants.h"
#include "kit/Contact.h"
#include "kit/Demolition.h"
#include "kit/EnemyCannonShot.h"
#include "kit/SoundCue.h"
#include "kit/SpriteLookup.h"
#include "opponents/Targeting.h"
#include "player/Tank.h"

namespace {
constexpr int fireInterval = 60;
constexpr int moveInterval = 5;
// The shell starts clear of the tank's own hull.
constexpr int muzzleDrop = 6;
// It only fires with the player nearly straight below, as the shell cannot be aimed.
constexpr int aimTolerance = 4;
constexpr int killScore = 30;
} // namespace

EnemyTank::EnemyTank(TankHandle target, int x, int y)
    : Opponent(target, true), m_fire(fireInterval), m_move(moveInterval) {
    SpriteLookup::attach(this, enemyTankType, "enemytank", 0);
    setTypeName(enemyTankType);
    setCollisionKind(qv::CollisionKind::passable);
    subscribe(qv::outEventType);
    setPosition(qv::Position(x, y));
}

void EnemyTank::step() {
    m_move.tick();
    lineUp();
    // The countdown stands first so that it is asked on every step, whether or not a shot is
    // possible. The column test is strict: a player 3 columns off can be fired at, one 4 off
    // cannot.
    if (m_fire.comesRound() && Targeting::isInFiringBand(*this, target()) && Targeting::isOnScreen(*this) &&
        std::abs(target()->getPosition().x - getPosition().x) < aimTolerance) {
        fire();
    }
}

void EnemyTank::lineUp() {
    if (target() == nullptr) {
        return;
    }
    const int x = getPosition().x;
    const int targetX = target()->getPosition().x;
    if (x < targetX) {
        sidestep(1);
    } else if (x > targetX) {
        sidestep(-1);
    } else {
        setVelocityX(0.0f);
    }
}

void EnemyTank::sidestep(int dx) {
    if (!m_move.hasRunOut()) {
        return;
    }
    // Restarted before the edge test, so a move refused at the view's edge costs the same wait as
    // one taken.
    m_move.restart();
    const qv::Position position = getPosition();
    const int x = position.x + dx;
    const qv::Box view = qv::WorldManager::getInstance().getViewBox();
    // The outermost columns of the view stay out of reach, so the tank never drives off screen.
    if (x > view.corner.x && x < view.corner.x + view.width) {
        qv::WorldManager::getInstance().tryMove(this, qv::Position(x, position.y));
    }
}

void EnemyTank::fire() {
    const qv::Position position = getPosition();
    new EnemyCannonShot(position.x, position.y + muzzleDrop);
    SoundCue::play("cannon-shot");
}

void EnemyTank::handleCollision(const qv::EventCollision& collision) {
    if (!Contact::involves(collision, tankType) && !Contact::involves(collision, playerCannonShotType)) {
        return;
    }
    Demolition::leaveExplosion(*this);
    Demolition::reportEnd(this);
    Demolition::awardScore(killScore);
    Demolition::remove(this);
}
