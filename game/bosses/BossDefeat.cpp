/*
 * Turns a removed boss's final hit points into either silence or a score followed by the level-won
 * event.
 */
#include "bosses/BossDefeat.h"

#include <qv/world/WorldManager.h>

#include "events/EventLevelComplete.h"
#include "kit/Demolition.h"

void BossDefeat::announce(int hitPoints, int points) {
    if (hitPoints > 0) {
        return;
    }
    Demolition::awardScore(points);
    qv::WorldManager::getInstance().broadcastEvent(EventLevelComplete());
}
