#pragma once

#include <qv/core/Event.h>
#include <qv/world/Position.h>

namespace qv {

/// What the mouse did.
enum class MouseAction : int {
    undefined = -1,
    clicked = 0, ///< a button went down
    held = 1,    ///< a button is down during this step
    moved = 2,   ///< the pointer moved
};

/// Which mouse button; undefined when none is concerned (a move).
enum class MouseButton : int {
    undefined = -1,
    left = 0,
    right = 1,
    middle = 2,
};

/// The position is a cell of the screen, counted from the view's corner.
class EventMouse : public Event {
public:
    EventMouse();
    /// The event of action with button at position (the world cell under the pointer).
    EventMouse(MouseAction action, MouseButton button, Position position);

    /// What the mouse did.
    MouseAction getAction() const { return m_action; }
    /// Sets what the mouse did.
    void setAction(MouseAction action) { m_action = action; }
    /// Which button; undefined for a move.
    MouseButton getButton() const { return m_button; }
    /// Sets the button.
    void setButton(MouseButton button) { m_button = button; }
    /// The world cell under the pointer.
    Position getPosition() const { return m_position; }
    /// Sets the world cell.
    void setPosition(Position position) { m_position = position; }

private:
    MouseAction m_action = MouseAction::undefined;
    MouseButton m_button = MouseButton::undefined;
    Position m_position;
};

} // namespace qv
