#pragma once

#include <SFML/System/Vector2.hpp>
#include <SFML/Window/Event.hpp>

namespace qv {

// Where the input manager reads raw input from. The default reads the graphics manager's window
// and the real keyboard and mouse; tests install their own to feed events without a window.
class InputSource {
public:
    virtual ~InputSource();

    // Takes the next queued window event; false when the queue is empty.
    virtual bool pollEvent(sf::Event& event);
    // Whether the SFML key code (sf::Keyboard::Key) is down now.
    virtual bool isKeyDown(int sfmlKey);
    // Whether the SFML mouse button (sf::Mouse::Button) is down now.
    virtual bool isButtonDown(int sfmlButton);
    // The pointer's position in window pixels.
    virtual sf::Vector2i getMousePixel();
    // Whether the player is working in the game's window: keys and buttons held for another
    // application are none of the game's business.
    virtual bool hasFocus();
};

} // namespace qv
