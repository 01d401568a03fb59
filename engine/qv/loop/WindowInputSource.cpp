/*
 * Answers the input manager from the real devices. Events and focus come from the game window,
 * keys and pointer from one DeviceQuery kept between reads, pads from SFML's joystick functions.
 * Without a window the three state reads return default-built values before touching a device.
 */
#include <qv/loop/WindowInputSource.h>

#include <algorithm>

#include <qv/graphics/GraphicsManager.h>

namespace qv {

namespace {

sf::RenderWindow* window() {
    return GraphicsManager::getInstance().getWindow();
}

} // namespace

bool WindowInputSource::pollEvent(sf::Event& event) {
    return GraphicsManager::getInstance().getGameWindow().pollEvent(event);
}

HeldKeys WindowInputSource::readHeldKeys() {
    return window() != nullptr ? m_devices.readKeys() : HeldKeys();
}

PointerState WindowInputSource::readPointer() {
    sf::RenderWindow* const target = window();
    return target != nullptr ? m_devices.readPointer(target->getSystemHandle()) : PointerState();
}

bool WindowInputSource::hasFocus() {
    return GraphicsManager::getInstance().getGameWindow().hasFocus();
}

PadStates WindowInputSource::readPads() {
    PadStates pads;
    if (window() == nullptr) {
        return pads;
    }
    for (unsigned int index = 0; index < sf::Joystick::Count; ++index) {
        if (!sf::Joystick::isConnected(index)) {
            // Empty slots leave no gap, so a place in the result is not a joystick index: with
            // pads at 0 and 2, the second lands at 1.
            continue;
        }
        PadState pad;
        const sf::Joystick::Identification identity = sf::Joystick::getIdentification(index);
        pad.vendorId = identity.vendorId;
        pad.productId = identity.productId;
        const unsigned int buttons = std::min(sf::Joystick::getButtonCount(index),
                                              static_cast<unsigned int>(sf::Joystick::ButtonCount));
        for (unsigned int button = 0; button < buttons; ++button) {
            pad.buttons[button] = sf::Joystick::isButtonPressed(index, button);
        }
        for (int axis = 0; axis < sf::Joystick::AxisCount; ++axis) {
            const auto named = static_cast<sf::Joystick::Axis>(axis);
            // An axis the pad lacks reads 0, the rest position, and so stays inside the dead zone.
            pad.axes[static_cast<std::size_t>(axis)] =
                sf::Joystick::hasAxis(index, named) ? sf::Joystick::getAxisPosition(index, named) : 0.0f;
        }
        pads.push_back(pad);
    }
    return pads;
}

} // namespace qv
