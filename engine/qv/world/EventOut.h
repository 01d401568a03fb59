#pragma once

#include <qv/core/Event.h>

namespace qv {

/// Handed to an object that has just moved from inside the world to outside it.
class EventOut : public Event {
public:
    EventOut();
};

} // namespace qv
