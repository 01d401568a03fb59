#pragma once

#include <SFML/Window/Keyboard.hpp>

#include <qv/loop/InputSource.h>

/// Xlib's connection type, kept out of this header so that its macros stay out of the engine.
struct _XDisplay;

namespace qv {

/// The X display's keyboard and pointer, read on a connection of the input's own: the whole
/// keyboard in one keymap query, the pointer and its buttons in one pointer query. The keycodes of
/// SFML's keys are looked up once per connection.
class DeviceQuery {
public:
    DeviceQuery() = default;
    ~DeviceQuery();
    DeviceQuery(const DeviceQuery&) = delete;
    DeviceQuery& operator=(const DeviceQuery&) = delete;

    /// Every SFML key down now. None when the display cannot be reached (said once in the log).
    HeldKeys readKeys();
    /// The buttons down now and the pointer's position relative to the X window `window` (0, 0
    /// when the pointer is on another screen). Nothing when the display cannot be reached.
    PointerState readPointer(unsigned long window);
    /// Closes the connection; the next read opens one again. Call it while the display is there.
    void close();

    /// The X key symbol an SFML key code stands for; 0 for codes out of range and Unknown.
    static unsigned long keySymbolOf(int sfmlKey);

private:
    bool connect();

    _XDisplay* m_display = nullptr;
    /// Set when the display could not be opened, so that no step waits on it again until close().
    bool m_unreachable = false;
    /// The keycode of each SFML key on this display; 0 for keys it has no key for.
    unsigned char m_keycodes[sf::Keyboard::KeyCount] = {};
};

} // namespace qv
