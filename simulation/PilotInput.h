#pragma once

#include <deque>
#include <set>

#include <SFML/System/Vector2.hpp>
#include <SFML/Window/Event.hpp>
#include <SFML/Window/Keyboard.hpp>

#include <qv/loop/InputSource.h>
#include <qv/world/Position.h>

// The keyboard and mouse as a pilot works them. A pilot states what is down and where the pointer
// is; the differences from the previous step become the window events a person's hands would
// make (a press when a key goes down, a move when the pointer moves), and the held keys and
// buttons are what the input manager reads.
class PilotInput : public qv::InputSource {
public:
    // Keys and the machine-gun button.
    void setKeyDown(sf::Keyboard::Key key, bool down);
    bool isDown(sf::Keyboard::Key key) const { return m_keys.count(key) != 0; }
    // Down and up again within one step: a press that is never held.
    void tapKey(sf::Keyboard::Key key);
    void setButtonDown(bool down);
    bool isButtonHeld() const { return m_buttonDown; }
    // Moves the pointer over a cell of the screen (counted from the view's corner).
    void pointAt(qv::Position screenCell);
    qv::Position getPointedCell() const { return m_pointedCell; }
    // Lets every key and the button go.
    void releaseAll();

    bool pollEvent(sf::Event& event) override;
    qv::HeldKeys readHeldKeys() override;
    qv::PointerState readPointer() override;
    // A pilot plays nowhere but in the game.
    bool hasFocus() override { return true; }

private:
    void queueKey(sf::Event::EventType type, sf::Keyboard::Key key);
    void queueButton(sf::Event::EventType type);

    std::deque<sf::Event> m_events;
    std::set<int> m_keys;
    bool m_buttonDown = false;
    qv::Position m_pointedCell{-1, -1};
    sf::Vector2i m_pixel;
};
