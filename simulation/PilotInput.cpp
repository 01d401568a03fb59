/*
 * Turns the state a pilot sets into queued SFML events and a readable picture of what is held. The
 * setters compare against the stored state, so repeating a call queues nothing. Events leave
 * through pollEvent oldest first, while the two read methods report the state as last set, whether
 * or not its events have been polled.
 */
#include "PilotInput.h"

#include <SFML/Window/Mouse.hpp>

#include <qv/graphics/GraphicsManager.h>

namespace {

// The machine gun fires with any button; the pilot uses the left one.
constexpr sf::Mouse::Button gunButton = sf::Mouse::Left;

// The pixel in the middle of a screen cell, so that rounding can never slip into a neighbour.
sf::Vector2i pixelOf(qv::Position cell) {
    // With cells 10 pixels wide, column 3 gives (3 + 0.5) * 10 = 35, well inside the pixels 30 to
    // 39.
    const qv::GraphicsManager& graphics = qv::GraphicsManager::getInstance();
    const float width = graphics.getCellWidth();
    const float height = graphics.getCellHeight();
    return sf::Vector2i(static_cast<int>((static_cast<float>(cell.x) + 0.5f) * width),
                        static_cast<int>((static_cast<float>(cell.y) + 0.5f) * height));
}

} // namespace

void PilotInput::setKeyDown(sf::Keyboard::Key key, bool down) {
    if (down == isDown(key)) {
        return;
    }
    if (down) {
        m_keys.insert(key);
        queueKey(sf::Event::KeyPressed, key);
    } else {
        m_keys.erase(key);
        queueKey(sf::Event::KeyReleased, key);
    }
}

// Leaves m_keys alone, so the tap shows only as events and readHeldKeys does not report it.
void PilotInput::tapKey(sf::Keyboard::Key key) {
    queueKey(sf::Event::KeyPressed, key);
    queueKey(sf::Event::KeyReleased, key);
}

void PilotInput::setButtonDown(bool down) {
    if (down == m_buttonDown) {
        return;
    }
    m_buttonDown = down;
    queueButton(down ? sf::Event::MouseButtonPressed : sf::Event::MouseButtonReleased);
}

void PilotInput::pointAt(qv::Position screenCell) {
    if (screenCell == m_pointedCell) {
        return;
    }
    // Button events carry m_pixel, so a pilot that wants to press over a cell must point there
    // first.
    m_pointedCell = screenCell;
    m_pixel = pixelOf(screenCell);
    sf::Event event;
    event.type = sf::Event::MouseMoved;
    event.mouseMove.x = m_pixel.x;
    event.mouseMove.y = m_pixel.y;
    m_events.push_back(event);
}

void PilotInput::releaseAll() {
    // setKeyDown erases the key from m_keys, so the first element is fetched afresh each round
    // instead of iterating over a set that shrinks.
    while (!m_keys.empty()) {
        setKeyDown(static_cast<sf::Keyboard::Key>(*m_keys.begin()), false);
    }
    setButtonDown(false);
}

bool PilotInput::pollEvent(sf::Event& event) {
    if (m_events.empty()) {
        return false;
    }
    event = m_events.front();
    m_events.pop_front();
    return true;
}

qv::HeldKeys PilotInput::readHeldKeys() {
    qv::HeldKeys held;
    for (const int key : m_keys) {
        held.set(static_cast<std::size_t>(key));
    }
    return held;
}

qv::PointerState PilotInput::readPointer() {
    qv::PointerState pointer;
    pointer.buttons[gunButton] = m_buttonDown;
    pointer.pixel = m_pixel;
    return pointer;
}

void PilotInput::queueKey(sf::Event::EventType type, sf::Keyboard::Key key) {
    sf::Event event;
    event.type = type;
    event.key = sf::Event::KeyEvent{key, false, false, false, false};
    m_events.push_back(event);
}

void PilotInput::queueButton(sf::Event::EventType type) {
    sf::Event event;
    event.type = type;
    event.mouseButton.button = gunButton;
    event.mouseButton.x = m_pixel.x;
    event.mouseButton.y = m_pixel.y;
    m_events.push_back(event);
}
