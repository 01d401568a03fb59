#include "bosses/Borzan.h"

#include <qv/world/EventCollision.h>
#include <qv/world/WorldManager.h>

#include "GameConstants.h"
#include "kit/Contact.h"
#include "kit/EnemyRocketShot.h"
#include "kit/SpriteLookup.h"
#include "opponents/EnemyTank.h"
#include "opponents/Jeep.h"

namespace {

// Rockets leave this far below the boss and fall faster than a rocket soldier's.
constexpr int muzzleDrop = 15;
constexpr float rocketSpeed = 1.0f;
// A salvo: a rocket whenever the cycle's countdown is a multiple of this, at or below salvoStart.
constexpr int salvoSpacing = 6;
constexpr int salvoStart = 20;

// The patrol turns back past these columns: the world's width less patrolRightInset on the right,
// patrolLeftTurn on the left.
constexpr int patrolRightInset = 54;
constexpr int patrolLeftTurn = 55;
constexpr float fastestSpeed = 0.5f;

// Jeeps come in above the world, either side of its middle, and drive down with the scenery.
constexpr int jeepCycle = 140;
constexpr int leftJeepCall = 70;
constexpr int leftJeepOffset = -28;
constexpr int rightJeepOffset = 29;
constexpr int jeepRow = -10;
constexpr float jeepSpeed = 0.2f;

// The escort comes out this far below the boss, and again this many steps after its end.
constexpr int escortDrop = 17;
constexpr int escortDelay = 150;

// Machine-gun fire wears it down once its plates are gone.
const Boss::Profile profile{borzanType, "borzan", qv::CollisionKind::passable, 100, Borzan::score};

} // namespace

Borzan::Borzan(Tank* target, int x, int y) : Boss(profile, qv::Position(x, y)), m_target(target) {}

Borzan::~Borzan() {
    m_escort.removeAll();
}

void Borzan::forget(const qv::Object* victim) {
    if (m_escort.forget(victim) == escortTankSlot) {
        m_tankCountdown = escortDelay;
    }
}

void Borzan::step() {
    if (m_arrived) {
        fireSalvo();
        patrol();
        sendJeeps();
        sendEscortTank();
    }
    arriveWhenDue();
}

void Borzan::arriveWhenDue() {
    if (!m_arrived && getPosition().y > arrivalRow) {
        setVelocityY(0.0f);
        setVelocityX(m_speed);
        m_arrived = true;
    }
}

void Borzan::fireSalvo() {
    --m_salvoCountdown;
    if (m_salvoCountdown <= salvoStart && m_salvoCountdown % salvoSpacing == 0) {
        const qv::Position at = getPosition();
        EnemyRocketShot* const rocket = new EnemyRocketShot(at.x, at.y + muzzleDrop);
        rocket->setVelocityY(rocketSpeed);
    }
    if (m_salvoCountdown < 0) {
        m_salvoCountdown = m_salvoInterval;
    }
}

void Borzan::patrol() {
    const int x = getPosition().x;
    const int worldWidth = qv::WorldManager::getInstance().getWorldBounds().width;
    if (x > worldWidth - patrolRightInset && !m_movingLeft) {
        m_movingLeft = true;
        setVelocityX(-m_speed);
    } else if (x < patrolLeftTurn && m_movingLeft) {
        m_movingLeft = false;
        setVelocityX(m_speed);
    }
    // The new speed shows at the next turn.
    if (m_leftArmor <= 0 && m_rightArmor <= 0 && m_speed < fastestSpeed) {
        m_speed *= 2.0f;
    }
}

void Borzan::sendJeeps() {
    --m_jeepCountdown;
    if (m_jeepCountdown == leftJeepCall) {
        callJeep(true);
    }
    if (m_jeepCountdown < 0) {
        callJeep(false);
        m_jeepCountdown = jeepCycle;
    }
}

void Borzan::callJeep(bool left) {
    // A call for the left side that cannot be answered there goes to the right. A side whose plate
    // is gone gets no more jeeps.
    const int middle = qv::WorldManager::getInstance().getWorldBounds().width / 2;
    int slot = -1;
    int column = 0;
    if (left && m_escort.isEmpty(leftJeepSlot) && m_leftArmor > 0) {
        slot = leftJeepSlot;
        column = middle + leftJeepOffset;
    } else if (m_escort.isEmpty(rightJeepSlot) && m_rightArmor > 0) {
        slot = rightJeepSlot;
        column = middle + rightJeepOffset;
    } else {
        return;
    }
    Jeep* const jeep = new Jeep(m_target, column, jeepRow);
    jeep->setVelocityY(jeepSpeed);
    m_escort.set(slot, jeep);
}

void Borzan::sendEscortTank() {
    --m_tankCountdown;
    if (m_tankCountdown == 1 && m_escort.isEmpty(escortTankSlot)) {
        const qv::Position at = getPosition();
        m_escort.set(escortTankSlot, new EnemyTank(m_target, at.x, at.y + escortDrop));
    }
    if (m_tankCountdown < 0) {
        m_tankCountdown = 0;
    }
}

bool Borzan::isHurtBy(const std::string& typeName) const {
    return typeName == playerGunShotType;
}

void Borzan::handleCollision(const qv::EventCollision& collision) {
    if (!Contact::involves(collision, playerGunShotType) || !isHurtBy(playerGunShotType)) {
        return;
    }
    // The side of the hit is where the bullet meets the boss: the cell it moves to, or, when the
    // patrolling boss runs into a bullet, the bullet's own cell.
    const int hitColumn =
        collision.getMover() == this ? collision.getOther()->getPosition().x : collision.getPosition().x;
    if (hitColumn < getPosition().x && m_leftArmor > 0) {
        --m_leftArmor;
        return;
    }
    if (m_rightArmor > 0) {
        --m_rightArmor;
        return;
    }
    wound(1);
    m_salvoCountdown = m_salvoInterval;
}

int Borzan::currentFrame() const {
    const bool leftGone = m_leftArmor <= 0;
    const bool rightGone = m_rightArmor <= 0;
    return (leftGone ? 1 : 0) + (rightGone ? 2 : 0);
}

void Borzan::draw() {
    SpriteLookup::drawFrame(*this, currentFrame());
}
