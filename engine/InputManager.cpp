// Placeholder until input lands.
#include "InputManager.h"

#include "InputSource.h"

namespace qv {

namespace {
// m_source holds this object's address from construction on, and again after a null source is set.
InputSource realInput;
}

InputManager& InputManager::getInstance() {
    static InputManager instance;
    return instance;
}
InputManager::InputManager() : m_source(&realInput) {
    setTypeName("InputManager");
}
bool InputManager::isValid(const std::string& eventType) const {
    // Accepts exactly the keyboard and the mouse event type; any other string, the empty one
    // included, gives false unless it equals one of them.
    return eventType == keyboardEventType || eventType == mouseEventType;
}
int InputManager::startUp() {
    setStarted(true);
    return 0;
}
void InputManager::shutDown() {
    setStarted(false);
}
void InputManager::pollInput() {}
// Keeps only the pointer, so a caller's source must outlive its use here. Null becomes realInput,
// which keeps m_source non-null for getInputSource to dereference.
void InputManager::setInputSource(InputSource* source) {
    m_source = source ? source : &realInput;
}
Key InputManager::mapKey(sf::Keyboard::Key) {
    return Key::undefined;
}
MouseButton InputManager::mapButton(sf::Mouse::Button) {
    return MouseButton::undefined;
}
Position InputManager::pixelToCell(int, int) {
    return {};
}
void InputManager::broadcastWindowEvent(const sf::Event&) {}
void InputManager::broadcastHeldKeys() {}
void InputManager::broadcastHeldButtons() {}

} // namespace qv
