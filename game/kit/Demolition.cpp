/*
 * Supplies the shared steps by which battlefield objects end, using the world manager for
 * broadcasts and deletions. Since removal is only scheduled, an object is still there for the rest
 * of the step, and isRemoved lets callers recognise one already on its way out.
 */
#include "kit/Demolition.h"

#include <qv/world/EventView.h>
#include <qv/world/Object.h>
#include <qv/world/WorldManager.h>

#include "GameConstants.h"
#include "events/EventFootSoldierDeath.h"
#include "kit/SmallExplosion.h"
#include "kit/SoundCue.h"

namespace {
// Opponents are placed above the world and enter it through its top rows.
constexpr int lastEntryRow = 10;
} // namespace

void Demolition::leaveExplosion(const qv::Object& object) {
    const qv::Position position = object.getPosition();
    new SmallExplosion(position.x, position.y);
}

void Demolition::awardScore(int points) {
    qv::WorldManager::getInstance().broadcastEvent(qv::EventView(scoreLabel, points, true));
}

void Demolition::reportEnd(qv::Object* victim) {
    qv::WorldManager::getInstance().broadcastEvent(EventFootSoldierDeath(victim));
}

void Demolition::remove(qv::Object* object) {
    qv::WorldManager::getInstance().scheduleDeletion(object);
}

bool Demolition::isRemoved(const qv::Object& object) {
    return qv::WorldManager::getInstance().isScheduledForDeletion(&object);
}

void Demolition::retireOnExit(qv::Object* object, bool reportEnd) {
    // Row 10 still belongs to the entry rows, so an object there stays; one on row 11 is retired.
    if (object->getPosition().y <= lastEntryRow) {
        return;
    }
    if (reportEnd) {
        // The class name is needed because the bool parameter hides the function of the same name.
        Demolition::reportEnd(object);
    }
    remove(object);
}

void Demolition::wreck(qv::Object* object, const char* soundLabel, int points) {
    if (isRemoved(*object)) {
        return;
    }
    leaveExplosion(*object);
    SoundCue::play(soundLabel);
    if (points > 0) {
        awardScore(points);
    }
    remove(object);
}
