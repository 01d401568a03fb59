/*
 * Both constructors tag the event mouseEventType; the default one leaves action and button
 * undefined.
 */
#include <qv/world/EventMouse.h>

namespace qv {

EventMouse::EventMouse() {
    setTypeName(mouseEventType);
}

EventMouse::EventMouse(MouseAction action, MouseButton button, Position position)
    : m_action(action), m_button(button), m_position(position) {
    setTypeName(mouseEventType);
}

} // namespace qv
