#pragma once

#include <SFML/Window/Event.hpp>
#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Mouse.hpp>

#include "EventKeyboard.h"
#include "EventMouse.h"
#include "Manager.h"
#include "Position.h"

namespace qv {

class InputSource;

// Turns window input into keyboard and mouse events, once per step.
class InputManager : public Manager {
public:
    static InputManager& getInstance();

    bool isValid(const std::string& eventType) const override;
    // -1 when the graphics manager has not been started.
    int startUp() override;
    void shutDown() override;

    // Broadcasts the queued window events, then every held key and mouse button.
    void pollInput();

    // The raw input to read; null restores the real window and devices.
    void setInputSource(InputSource* source);
    InputSource& getInputSource() const { return *m_source; }

    static Key mapKey(sf::Keyboard::Key key);
    static MouseButton mapButton(sf::Mouse::Button button);
    // A window pixel to the screen cell under it, counted from the view's corner.
    static Position pixelToCell(int pixelX, int pixelY);

private:
    InputManager();

    void broadcastWindowEvent(const sf::Event& event);
    void broadcastHeldKeys();
    void broadcastHeldButtons();

    InputSource* m_source;
};

} // namespace qv
