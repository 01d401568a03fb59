/*
 * Answers questions about a collision by comparing the type names of both sides.
 */
#include "kit/Contact.h"

#include <qv/world/EventCollision.h>
#include <qv/world/Object.h>

#include "GameConstants.h"

bool Contact::involves(const qv::EventCollision& collision, const char* typeName) {
    return collision.getMover()->getTypeName() == typeName || collision.getOther()->getTypeName() == typeName;
}

bool Contact::involvesPlayer(const qv::EventCollision& collision) {
    // Stops at the first match; a collision without tank, bullet or shell fails all three tests.
    return involves(collision, tankType) || involves(collision, playerGunShotType) ||
           involves(collision, playerCannonShotType);
}
