#include "kit/Contact.h"

#include "EventCollision.h"
#include "GameConstants.h"
#include "Object.h"

bool Contact::involves(const qv::EventCollision& collision, const char* typeName) {
    return collision.getMover()->getTypeName() == typeName || collision.getOther()->getTypeName() == typeName;
}

bool Contact::involvesPlayer(const qv::EventCollision& collision) {
    return involves(collision, tankType) || involves(collision, playerGunShotType) ||
           involves(collision, playerCannonShotType);
}
