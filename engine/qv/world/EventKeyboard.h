#pragma once

#include <qv/core/Event.h>

namespace qv {

/// Keys the engine reports. Every other physical key is reported as undefined.
enum class Key : int {
    undefined = -1,
    space = 0,
    enter,
    escape,
    tab,
    left,
    right,
    up,
    down,
    pause,
    minus,
    plus,
    tilde,
    period,
    comma,
    slash,
    leftControl,
    rightControl,
    leftShift,
    rightShift,
    f1,
    f2,
    f3,
    f4,
    f5,
    f6,
    f7,
    f8,
    f9,
    f10,
    f11,
    f12,
    a,
    b,
    c,
    d,
    e,
    f,
    g,
    h,
    i,
    j,
    k,
    l,
    m,
    n,
    o,
    p,
    q,
    r,
    s,
    t,
    u,
    v,
    w,
    x,
    y,
    z,
    digit1,
    digit2,
    digit3,
    digit4,
    digit5,
    digit6,
    digit7,
    digit8,
    digit9,
    digit0,
};

/// What happened to a key.
enum class KeyAction : int {
    pressed = 0,  ///< the key went down
    released = 1, ///< the key went up
    held = 2,     ///< the key is down during this step
};

/// A key went down, went up, or is held during a step; delivered as keyboardEventType.
class EventKeyboard : public Event {
public:
    EventKeyboard();
    /// The event of key and what happened to it.
    EventKeyboard(Key key, KeyAction action);

    /// Which key.
    Key getKey() const { return m_key; }
    /// Sets which key.
    void setKey(Key key) { m_key = key; }
    /// What happened to the key.
    KeyAction getAction() const { return m_action; }
    /// Sets what happened to the key.
    void setAction(KeyAction action) { m_action = action; }

private:
    Key m_key = Key::undefined;
    KeyAction m_action = KeyAction::pressed;
};

} // namespace qv
