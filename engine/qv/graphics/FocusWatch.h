#pragma once

#include <SFML/Window/Event.hpp>
#include <SFML/Window/Window.hpp>

namespace qv {

/// Whether a window has the keyboard's focus, asked of the display only when the window's own
/// events say it may have changed. The display sends a window an event whenever the focus comes to
/// it or leaves it, so between two such events the answer stays the one last given, and a step of
/// the loop need not wait on a round trip to the display server to learn it again.
class FocusWatch {
public:
    /// Every event taken from the window passes here; a focus event has the next call ask again.
    void noteEvent(const sf::Event& event);
    /// The window's focus: asked of the window the first time and after a focus event, otherwise
    /// the answer last given.
    bool hasFocus(const sf::Window& window);
    /// The next call asks again (another window).
    void forget() { m_known = false; }

private:
    bool m_known = false;
    bool m_focused = false;
};

} // namespace qv
