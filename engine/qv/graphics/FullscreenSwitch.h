#pragma once

#include <chrono>
#include <string>

#include <SFML/System/Vector2.hpp>
#include <SFML/Window/Window.hpp>

namespace qv {

/// Puts a window over the whole screen it is on and back again. A window manager that follows the
/// desktop conventions is asked to do it: it knows which screen holds the window and gives the
/// window back its size and place itself. Without one the window is moved over the screen holding
/// most of it and, toggled back, returned to the size and place it had.
///
/// A window manager answers in its own time, or never (one that announces fullscreen and ignores
/// it): the window is fullscreen only once it really covers the screen. Until then the request is
/// pending, and settle tells when it ends either way.
class FullscreenSwitch {
public:
    enum class Settling {
        none,    // nothing pending, or still waiting
        covered, // the window covers the screen now: fullscreen
        ignored, // the window manager left the window as it was: windowed
    };
    /// How long a window manager has to make the window cover the screen.
    static constexpr std::chrono::milliseconds managerPatience{2000};

    /// Asks for fullscreen when windowed, or back to the window (which is immediate) when fullscreen
    /// or asked for. Whether fullscreen was asked for; it stays windowed, with getFailure's reason,
    /// when the display cannot be reached or the screen is too large to cover (WindowFit::mayCover).
    bool toggle(sf::Window& window);
    /// Ends a pending request once the window covers the screen, or once the window manager has
    /// let managerPatience pass; to be called after every frame shown.
    Settling settle(sf::Window& window);
    const std::string& getFailure() const { return m_failure; }
    /// Whether the window covers the screen, as asked.
    bool isFullscreen() const { return m_fullscreen; }
    /// Whether fullscreen was asked for and the window does not cover the screen yet.
    bool isPending() const { return m_pending; }
    /// The window was closed: the next one starts windowed.
    void forget() { m_fullscreen = m_pending = false; }

private:
    bool coverScreen(sf::Window& window);
    void restoreWindow(sf::Window& window) const;

    bool m_fullscreen = false;
    bool m_pending = false;
    std::chrono::steady_clock::time_point m_askedAt;
    /// The size of the screen the window is to cover.
    sf::Vector2u m_screenSize;
    std::string m_failure;
    /// Whether the window manager was asked, so that it is asked to undo it too.
    bool m_byManager = false;
    sf::Vector2i m_windowedPosition;
    sf::Vector2u m_windowedSize;
};

} // namespace qv
