#pragma once

#include <qv/core/Event.h>

// The tank tells its level that the player lost the last life or gave up.
class EventLevelFailed : public qv::Event {
public:
    EventLevelFailed();
};
