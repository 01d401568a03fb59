/*
 * Folds the world's objects from a given id on into one number, so that two runs can be compared.
 */
#include "replays/GameDigest.h"

#include <qv/replay/WorldDigest.h>
#include <qv/world/WorldManager.h>

#include "player/Tank.h"

std::uint32_t gameDigest(int firstObjectId) {
    qv::WorldDigest digest;
    for (const qv::Object* object : qv::WorldManager::getInstance().objects()) {
        if (object->getId() < firstObjectId) {
            continue;
        }
        digest.addObject(*object);
        // Health and lives follow the tank's own digest directly, which keeps the order of the
        // values fixed.
        if (const Tank* const tank = dynamic_cast<const Tank*>(object)) {
            digest.add(static_cast<std::uint32_t>(tank->getHealth()));
            digest.add(static_cast<std::uint32_t>(tank->getLives()));
        }
    }
    return digest.value();
}
