/*
 * Checks both parties of a collision, so a piece need not know which one moved.
 */
#include "terrain/Scenery.h"

#include <qv/world/EventCollision.h>

bool Scenery::isBrokenIn(const qv::EventCollision& collision) const {
    return isBrokenBy(collision.getMover()->getTypeName()) || isBrokenBy(collision.getOther()->getTypeName());
}
