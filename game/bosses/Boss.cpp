/*
 * Routes the events a boss receives to hooks that each boss fills in, and turns exhausted hit
 * points into removal from the world. A hit runs through handleCollision to wound, which schedules
 * the deletion; score and victory follow later, from the destructor.
 */
#include "bosses/Boss.h"

#include <qv/world/EventCollision.h>
#include <qv/world/WorldManager.h>

#include "GameConstants.h"
#include "bosses/BossDefeat.h"
#include "events/EventFootSoldierDeath.h"
#include "kit/SpriteLookup.h"

Boss::Boss(const Profile& profile, qv::Position position)
    : m_hitPoints(profile.hitPoints), m_score(profile.score) {
    SpriteLookup::attach(this, profile.typeName, profile.spriteLabel, 0);
    setTypeName(profile.typeName);
    setCollisionKind(profile.collisionKind);
    subscribe(qv::stepEventType);
    subscribe(footSoldierDeathEventType);
    setPosition(position);
}

Boss::~Boss() {
    BossDefeat::announce(m_hitPoints, m_score);
}

int Boss::handleEvent(const qv::Event& event) {
    const std::string& type = event.getTypeName();
    if (type == qv::stepEventType) {
        step();
        return 1;
    }
    if (type == footSoldierDeathEventType) {
        // The report is broadcast, so the victim may be something this boss never sent out.
        forget(static_cast<const EventFootSoldierDeath&>(event).getVictim());
        return 1;
    }
    if (type == qv::collisionEventType) {
        handleCollision(static_cast<const qv::EventCollision&>(event));
        return 1;
    }
    return 0;
}

void Boss::wound(int damage) {
    m_hitPoints -= damage;
    // Damage can overshoot: 3 points left minus a 5-point hit gives -2, which counts as defeat
    // too.
    if (m_hitPoints <= 0) {
        qv::WorldManager::getInstance().scheduleDeletion(this);
    }
}
