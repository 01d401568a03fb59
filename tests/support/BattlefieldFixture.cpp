/*
 * Gives each test a tank and a score display, and subscribes a probe that appends the victim of
 * each foot-soldier death event to deaths, in order of arrival. Collisions and deletion queries go
 * through to shared helpers and the world manager.
 */
#include "BattlefieldFixture.h"

#include <qv/world/EventCollision.h>
#include <qv/world/WorldManager.h>

#include "GameConstants.h"
#include "WorldQueries.h"
#include "events/EventFootSoldierDeath.h"
#include "hud/Score.h"
#include "player/Tank.h"

namespace qvtest {

BattlefieldFixture::BattlefieldFixture()
    : tank(*new Tank()), score(*new Score()), deathListener(*new ProbeObject(qv::CollisionKind::intangible)) {
    deathListener.subscribe(footSoldierDeathEventType);
    deathListener.onEvent = [this](ProbeObject&, const qv::Event& event) {
        // The name is checked first because the static_cast does no checking of its own.
        if (event.getTypeName() == footSoldierDeathEventType) {
            deaths.push_back(static_cast<const EventFootSoldierDeath&>(event).getVictim());
        }
    };
}

void BattlefieldFixture::collide(qv::Object* object, const std::string& typeName) {
    collideWith(object, typeName);
}

bool BattlefieldFixture::isScheduled(const qv::Object* object) {
    return qv::WorldManager::getInstance().isScheduledForDeletion(object);
}

} // namespace qvtest
