#pragma once

#include <string>

#include <SFML/System/Vector2.hpp>
#include <SFML/Window/Window.hpp>

namespace qv {

// Puts a window over the whole screen it is on and back again. A window manager that follows the
// desktop conventions is asked to do it: it knows which screen holds the window and gives the
// window back its size and place itself. Without one the window is moved over the screen holding
// most of it and, toggled back, returned to the size and place it had.
class FullscreenSwitch {
public:
    // Whether the window covers the screen afterwards; it stays windowed, with getFailure's
    // reason, when the display cannot be reached or the screen is too large to cover
    // (WindowFit::mayCover).
    bool toggle(sf::Window& window);
    const std::string& getFailure() const { return m_failure; }
    bool isFullscreen() const { return m_fullscreen; }
    // The window was closed: the next one starts windowed.
    void forget() { m_fullscreen = false; }

private:
    bool coverScreen(sf::Window& window);
    void restoreWindow(sf::Window& window) const;

    bool m_fullscreen = false;
    std::string m_failure;
    // Whether the window manager was asked, so that it is asked to undo it too.
    bool m_byManager = false;
    sf::Vector2i m_windowedPosition;
    sf::Vector2u m_windowedSize;
};

} // namespace qv
