#include <qv/graphics/FocusWatch.h>

namespace qv {

void FocusWatch::noteEvent(const sf::Event& event) {
    // The event's own word is not taken: the focus may have moved again since it was queued.
    if (event.type == sf::Event::GainedFocus || event.type == sf::Event::LostFocus) {
        m_known = false;
    }
}

bool FocusWatch::hasFocus(const sf::Window& window) {
    if (!m_known) {
        m_focused = window.hasFocus();
        m_known = true;
    }
    return m_focused;
}

} // namespace qv
