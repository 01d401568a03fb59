#pragma once

#include <string>

#include <qv/core/Event.h>

namespace qv {

// Changes the value of every view object whose label equals this event's label: replaced, or
// added to when the event is a delta.
class EventView : public Event {
public:
    EventView(const std::string& label, int value, bool delta);

    const std::string& getLabel() const { return m_label; }
    int getValue() const { return m_value; }
    bool isDelta() const { return m_delta; }

private:
    std::string m_label;
    int m_value;
    bool m_delta;
};

} // namespace qv
