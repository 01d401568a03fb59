#include "BossDefeat.h"

#include "Demolition.h"
#include "EventLevelComplete.h"
#include "WorldManager.h"

void BossDefeat::announce(int hitPoints, int points) {
    if (hitPoints > 0) {
        return;
    }
    Demolition::awardScore(points);
    qv::WorldManager::getInstance().broadcastEvent(EventLevelComplete());
}
