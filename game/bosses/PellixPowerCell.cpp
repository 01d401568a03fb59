/*
 * Takes the hits for one shield cell and reports its end to whoever keeps track of it. Bullets are
 * counted by the hit window, while a shell skips that count. Destruction and drifting out both
 * finish with the report and a scheduled removal, but only destruction leaves an explosion and
 * scores.
 */
#include "bosses/PellixPowerCell.h"

#include <qv/world/EventCollision.h>

#include "GameConstants.h"
#include "kit/Contact.h"
#include "kit/Demolition.h"
#include "kit/SpriteLookup.h"

PellixPowerCell::PellixPowerCell(int x, int y) {
    SpriteLookup::attach(this, pellixPowerCellType, "pellixpowercell", 0);
    setTypeName(pellixPowerCellType);
    setCollisionKind(qv::CollisionKind::blocking);
    setPosition(qv::Position(x, y));
}

int PellixPowerCell::handleEvent(const qv::Event& event) {
    const std::string& type = event.getTypeName();
    if (type == qv::stepEventType) {
        m_hitWindow.step();
        return 1;
    }
    if (type == qv::collisionEventType) {
        handleCollision(static_cast<const qv::EventCollision&>(event));
        return 1;
    }
    if (type == qv::outEventType) {
        leave();
        return 1;
    }
    return 0;
}

void PellixPowerCell::handleCollision(const qv::EventCollision& collision) {
    // Removal is only scheduled, so a second shell can still strike in the same step; without this
    // check the cell would score 3 points twice.
    if (Demolition::isRemoved(*this)) {
        return;
    }
    if (Contact::involves(collision, playerGunShotType)) {
        m_hitWindow.registerHit();
    }
    // The bullet is registered before this test, so the one that wears the cell out destroys it at
    // once.
    if (Contact::involves(collision, playerCannonShotType) || m_hitWindow.isWornOut()) {
        destroy();
    }
}

void PellixPowerCell::destroy() {
    Demolition::leaveExplosion(*this);
    Demolition::awardScore(score);
    Demolition::reportEnd(this);
    Demolition::remove(this);
}

void PellixPowerCell::leave() {
    // Pellix holds every cell it made; one that drifts out of the world must be forgotten before
    // the world deletes it, or the shield would never drop.
    Demolition::reportEnd(this);
    Demolition::remove(this);
}

void PellixPowerCell::draw() {
    SpriteLookup::drawFrame(*this, m_hitWindow.takeHitFrame() ? 1 : 0);
}
