/*
 * Sets the type name that marks a won level; it adds no data.
 */
#include "events/EventLevelComplete.h"

#include "GameConstants.h"

EventLevelComplete::EventLevelComplete() {
    setTypeName(levelCompleteEventType);
}
