#pragma once

#include <string>

#include <qv/core/Event.h>

namespace qv {

/// Changes the value of every view object whose label equals this event's label: replaced, or
/// added to when the event is a delta.
class EventView : public Event {
public:
    /// An update for the view objects labelled label: value added when delta, else value set.
    EventView(const std::string& label, int value, bool delta);

    /// The label of the view objects it is for.
    const std::string& getLabel() const { return m_label; }
    /// The amount added or the value set.
    int getValue() const { return m_value; }
    /// Whether the value is added (saturating) rather than set.
    bool isDelta() const { return m_delta; }

private:
    std::string m_label;
    int m_value;
    bool m_delta;
};

} // namespace qv
