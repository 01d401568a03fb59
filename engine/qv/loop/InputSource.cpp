#include <qv/loop/InputSource.h>

#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Mouse.hpp>

#include <qv/graphics/GraphicsManager.h>

namespace qv {

namespace {

// The devices are only read while there is a window: reading them needs a display, and without
// a window no input is meant for the game.
sf::RenderWindow* window() {
    return GraphicsManager::getInstance().getWindow();
}

} // namespace

InputSource::~InputSource() = default;

bool InputSource::pollEvent(sf::Event& event) {
    sf::RenderWindow* const target = window();
    return target != nullptr && target->pollEvent(event);
}

bool InputSource::isKeyDown(int sfmlKey) {
    return window() != nullptr && sfmlKey >= 0 && sfmlKey < sf::Keyboard::KeyCount &&
           sf::Keyboard::isKeyPressed(static_cast<sf::Keyboard::Key>(sfmlKey));
}

bool InputSource::isButtonDown(int sfmlButton) {
    return window() != nullptr && sfmlButton >= 0 && sfmlButton < sf::Mouse::ButtonCount &&
           sf::Mouse::isButtonPressed(static_cast<sf::Mouse::Button>(sfmlButton));
}

bool InputSource::hasFocus() {
    sf::RenderWindow* const target = window();
    return target != nullptr && target->hasFocus();
}

sf::Vector2i InputSource::getMousePixel() {
    sf::RenderWindow* const target = window();
    return target != nullptr ? sf::Mouse::getPosition(*target) : sf::Vector2i();
}

} // namespace qv
