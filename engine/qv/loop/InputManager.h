#pragma once

#include <SFML/Window/Event.hpp>
#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Mouse.hpp>

#include <qv/core/Manager.h>
#include <qv/loop/InputSource.h>
#include <qv/world/EventKeyboard.h>
#include <qv/world/EventMouse.h>
#include <qv/world/Position.h>

namespace qv {

/// Turns window input into keyboard and mouse events, once per step.
class InputManager : public Manager {
public:
    /// The one input manager, created on the first call and living until the program ends.
    static InputManager& getInstance();

    bool isValid(const std::string& eventType) const override;
    /// -1 when the graphics manager has not been started.
    int startUp() override;
    /// Forgets the held keys, closes the real devices' connection and gives the window its key repeat back.
    void shutDown() override;

    /// Broadcasts the queued window events, then every held key and mouse button while the window
    /// has focus, keys as the source's bindings make them heard (KeyBindings::of, worldKey; keys of
    /// one action held together as one), reading the source's keyboard once and its pointer once.
    /// Losing focus releases every key the game saw held. Shortcuts act first (on a recording's
    /// events, Shortcuts::takeRecorded); while the game is paused nothing is broadcast.
    void pollInput();

    /// The raw input to read; null restores the real window and devices.
    void setInputSource(InputSource* source);
    /// The source read now: the one set (not owned) or the real window and devices.
    InputSource& getInputSource() const { return *m_source; }

    /// The engine's key for an SFML key; Key::undefined for one the engine does not know.
    static Key mapKey(sf::Keyboard::Key key);
    /// The engine's button for an SFML button; MouseButton::undefined for one it does not know.
    static MouseButton mapButton(sf::Mouse::Button button);
    /// A window pixel to the screen cell under it, counted from the view's corner, through the
    /// window's current scaling; truncated toward zero (pixel -20 is cell -2 with 7-pixel cells).
    static Position pixelToCell(int pixelX, int pixelY);
    /// The pixel in the middle of a screen cell as the picture has it, which pixelToCell turns back
    /// into that cell without a window (replays and pilots point at cells, the window at pixels);
    /// a window that scales the picture maps its pixels otherwise.
    static sf::Vector2i cellToPixel(Position cell);

private:
    InputManager();

    void broadcastWindowEvent(const sf::Event& event);
    void broadcastHeldKeys();
    void broadcastHeldButtons();
    void releaseHeldKeys();
    void forgetHeldKey(int sfmlKey);

    InputSource* m_source;
    /// The SFML key codes reported held in the last poll.
    HeldKeys m_heldKeys;
};

} // namespace qv
