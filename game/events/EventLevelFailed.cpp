#include "events/EventLevelFailed.h"

#include "GameConstants.h"

EventLevelFailed::EventLevelFailed() {
    setTypeName(levelFailedEventType);
}
