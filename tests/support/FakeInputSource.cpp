/*
 * Feeds scripted input to the input manager along two paths: a first-in, first-out queue of window
 * events that pollEvent empties, and a snapshot of keys, buttons, pointer, focus and pads that the
 * read calls report. Pressing and releasing change both, holding and lifting only the snapshot,
 * while a tap only queues events. The snapshot changes at once but events wait to be polled, so
 * script a step fully before running it.
 */
#include "FakeInputSource.h"

#include <qv/loop/InputManager.h>

namespace qvtest {

// Keeps the input manager from holding a pointer to a destroyed source.
FakeInputSource::~FakeInputSource() {
    uninstall();
}

void FakeInputSource::install() {
    qv::InputManager::getInstance().setInputSource(this);
}

void FakeInputSource::uninstall() {
    qv::InputManager& input = qv::InputManager::getInstance();
    // Another source may have been installed since; only this one is taken out, so repeated calls
    // do no harm.
    if (&input.getInputSource() == this) {
        input.setInputSource(nullptr);
    }
}

void FakeInputSource::pressKey(sf::Keyboard::Key key) {
    queueKey(sf::Event::KeyPressed, key);
    m_keys.insert(key);
}

void FakeInputSource::releaseKey(sf::Keyboard::Key key) {
    queueKey(sf::Event::KeyReleased, key);
    m_keys.erase(key);
}

void FakeInputSource::tapKey(sf::Keyboard::Key key) {
    queueKey(sf::Event::KeyPressed, key);
    queueKey(sf::Event::KeyReleased, key);
}

void FakeInputSource::loseFocus() {
    setFocus(false);
}

void FakeInputSource::gainFocus() {
    setFocus(true);
}

void FakeInputSource::setFocus(bool focused) {
    sf::Event event{};
    event.type = focused ? sf::Event::GainedFocus : sf::Event::LostFocus;
    m_events.push_back(event);
    m_focused = focused;
}

void FakeInputSource::holdKey(sf::Keyboard::Key key) {
    m_keys.insert(key);
}

void FakeInputSource::liftKey(sf::Keyboard::Key key) {
    m_keys.erase(key);
}

void FakeInputSource::moveMouseToPixel(int x, int y) {
    sf::Event event;
    event.type = sf::Event::MouseMoved;
    event.mouseMove.x = x;
    event.mouseMove.y = y;
    m_events.push_back(event);
    m_mouse = sf::Vector2i(x, y);
}

void FakeInputSource::pressButtonAtPixel(int x, int y, sf::Mouse::Button button) {
    queueButton(sf::Event::MouseButtonPressed, x, y, button);
    m_buttons.insert(button);
}

void FakeInputSource::releaseButton(sf::Mouse::Button button) {
    // The release is reported where the pointer was last put: press at (10, 20), move to (50, 60),
    // and it carries (50, 60).
    queueButton(sf::Event::MouseButtonReleased, m_mouse.x, m_mouse.y, button);
    m_buttons.erase(button);
}

void FakeInputSource::clickPixel(int x, int y, sf::Mouse::Button button) {
    queueButton(sf::Event::MouseButtonPressed, x, y, button);
    queueButton(sf::Event::MouseButtonReleased, x, y, button);
}

void FakeInputSource::holdButton(sf::Mouse::Button button) {
    m_buttons.insert(button);
}

// The read counters, the pointer position and the installation are left as they are.
void FakeInputSource::reset() {
    m_events.clear();
    m_keys.clear();
    m_buttons.clear();
    m_focused = true;
    m_pads.clear();
}

bool FakeInputSource::pollEvent(sf::Event& event) {
    if (m_events.empty()) {
        return false;
    }
    event = m_events.front();
    m_events.pop_front();
    return true;
}

qv::HeldKeys FakeInputSource::readHeldKeys() {
    ++m_keyboardReads;
    qv::HeldKeys held;
    for (const int key : m_keys) {
        // The key code serves as the bit index, so sf::Keyboard::Unknown, which is -1, must not be
        // held.
        held.set(static_cast<std::size_t>(key));
    }
    return held;
}

qv::PointerState FakeInputSource::readPointer() {
    ++m_pointerReads;
    qv::PointerState pointer;
    for (const int button : m_buttons) {
        pointer.buttons.set(static_cast<std::size_t>(button));
    }
    pointer.pixel = m_mouse;
    return pointer;
}

void FakeInputSource::queueKey(sf::Event::EventType type, sf::Keyboard::Key key) {
    sf::Event event;
    event.type = type;
    event.key.code = key;
    // A plain sf::Event starts with unset fields, so the modifiers are written out. They stay
    // false even while a modifier key is in m_keys.
    event.key.alt = false;
    event.key.control = false;
    event.key.shift = false;
    event.key.system = false;
    m_events.push_back(event);
}

void FakeInputSource::queueButton(sf::Event::EventType type, int x, int y, sf::Mouse::Button button) {
    sf::Event event;
    event.type = type;
    event.mouseButton.button = button;
    event.mouseButton.x = x;
    event.mouseButton.y = y;
    m_events.push_back(event);
    // Moves the pointer along with the button, so the next readPointer and releaseButton agree
    // with the queued event.
    m_mouse = sf::Vector2i(x, y);
}

qv::PadStates FakeInputSource::readPads() {
    ++m_padReads;
    return m_pads;
}

} // namespace qvtest
