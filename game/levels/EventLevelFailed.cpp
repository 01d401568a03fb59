/*
 * Sets the type name by which Level::handleEvent recognises a failure.
 */
#include "levels/EventLevelFailed.h"

#include "GameConstants.h"

EventLevelFailed::EventLevelFailed() {
    setTypeName(levelFailedEventType);
}
