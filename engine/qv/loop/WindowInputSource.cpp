#include <qv/loop/WindowInputSource.h>

#include <qv/graphics/GraphicsManager.h>

namespace qv {

namespace {

sf::RenderWindow* window() {
    return GraphicsManager::getInstance().getWindow();
}

} // namespace

bool WindowInputSource::pollEvent(sf::Event& event) {
    sf::RenderWindow* const target = window();
    return target != nullptr && target->pollEvent(event);
}

HeldKeys WindowInputSource::readHeldKeys() {
    return window() != nullptr ? m_devices.readKeys() : HeldKeys();
}

PointerState WindowInputSource::readPointer() {
    sf::RenderWindow* const target = window();
    return target != nullptr ? m_devices.readPointer(target->getSystemHandle()) : PointerState();
}

bool WindowInputSource::hasFocus() {
    sf::RenderWindow* const target = window();
    return target != nullptr && target->hasFocus();
}

} // namespace qv
