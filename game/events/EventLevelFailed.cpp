/*
 * Stores how the level was lost and sets the event's type name.
 */
#include "events/EventLevelFailed.h"

#include "GameConstants.h"

EventLevelFailed::EventLevelFailed(bool givenUp) : m_givenUp(givenUp) {
    setTypeName(levelFailedEventType);
}
