/*
 * Copies the label into the event and tags it viewEventType.
 */
#include <qv/world/EventView.h>

namespace qv {

EventView::EventView(const std::string& label, int value, bool delta)
    : m_label(label), m_value(value), m_delta(delta) {
    setTypeName(viewEventType);
}

} // namespace qv
