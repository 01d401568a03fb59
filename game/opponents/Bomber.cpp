/*
 * Flies a bomber straight down at a fixed speed and lets step events drive its bombing. Each step
 * flips the side and asks the countdown; when that comes round in view, a bomb appears one column
 * off the track.
 */
#include "opponents/Bomber.h"

#include <qv/core/Event.h>

#include "GameConstants.h"
#include "kit/EnemyBombShot.h"
#include "kit/SpriteLookup.h"
#include "opponents/Targeting.h"

namespace {
constexpr int propellerDelay = 5;
constexpr float flightSpeed = 1.0f;
// Odd, so that the side flipped every step alternates from one bomb to the next.
constexpr int fireInterval = 5;
} // namespace

Bomber::Bomber(int x, int y) : m_fire(fireInterval) {
    SpriteLookup::attach(this, bomberType, "bomber", propellerDelay);
    setTypeName(bomberType);
    setCollisionKind(qv::CollisionKind::intangible);
    setPosition(qv::Position(x, y));
    setVelocityY(flightSpeed);
}

int Bomber::handleEvent(const qv::Event& event) {
    if (event.getTypeName() != qv::stepEventType) {
        return 0;
    }
    m_dropRight = !m_dropRight;
    // The countdown stands before the view test, so it is asked on every step, off screen too.
    if (m_fire.comesRound() && Targeting::isOnScreen(*this)) {
        const qv::Position position = getPosition();
        new EnemyBombShot(m_dropRight ? position.x + 1 : position.x - 1, position.y);
    }
    return 1;
}
