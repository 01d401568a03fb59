#pragma once

#include <qv/core/Event.h>

// A defeated boss tells its level that the level is won.
class EventLevelComplete : public qv::Event {
public:
    EventLevelComplete();
};
