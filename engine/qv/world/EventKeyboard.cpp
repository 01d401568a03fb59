/*
 * Both constructors tag the event keyboardEventType; the default one keeps undefined and pressed.
 */
#include <qv/world/EventKeyboard.h>

namespace qv {

EventKeyboard::EventKeyboard() {
    setTypeName(keyboardEventType);
}

EventKeyboard::EventKeyboard(Key key, KeyAction action) : m_key(key), m_action(action) {
    setTypeName(keyboardEventType);
}

} // namespace qv
