#include <qv/loop/InputManager.h>

#include <cmath>

#include <qv/core/LogManager.h>
#include <qv/graphics/GraphicsManager.h>
#include <qv/loop/GameManager.h>
#include <qv/loop/GamepadInputSource.h>
#include <qv/loop/InputSource.h>
#include <qv/loop/KeyBindings.h>
#include <qv/loop/Shortcuts.h>
#include <qv/loop/WindowInputSource.h>
#include <qv/world/EventOwners.h>

namespace qv {

namespace {

// Objects subscribe to keyboard and mouse events through the input manager, from the start of the
// program.
Manager& inputOwner() {
    return InputManager::getInstance();
}
const bool keyboardClaimed = EventOwners::claim(keyboardEventType, &inputOwner);
const bool mouseClaimed = EventOwners::claim(mouseEventType, &inputOwner);

WindowInputSource& realDevices() {
    static WindowInputSource source;
    return source;
}

// The real devices with their pads heard as keys and the pointer.
InputSource& realInput() {
    static GamepadInputSource source(realDevices());
    return source;
}

Key offsetKey(Key first, int offset) {
    return static_cast<Key>(static_cast<int>(first) + offset);
}

// A picture coordinate to a cell coordinate, truncated toward zero: a pixel just left of or above
// the picture still lies in cell 0, and further out the cells count negative.
int pictureToCellCoordinate(float picture, float cellSize) {
    const float cell = picture / cellSize;
    if (std::isnan(cell)) {
        return 0;
    }
    constexpr float largest = 1.0e9f;
    return static_cast<int>(std::fmax(std::fmin(cell, largest), -largest));
}

} // namespace

InputManager& InputManager::getInstance() {
    static InputManager instance;
    return instance;
}

InputManager::InputManager() : m_source(&realInput()) {
    setTypeName("InputManager");
}

bool InputManager::isValid(const std::string& eventType) const {
    if (eventType == keyboardEventType || eventType == mouseEventType) {
        return true;
    }
    LogManager::getInstance().logMessage("InputManager::isValid(): Event %s is not valid.",
                                         eventType.c_str());
    return false;
}

int InputManager::startUp() {
    if (isStarted()) {
        return 0;
    }
    GraphicsManager& graphics = GraphicsManager::getInstance();
    if (!graphics.isStarted()) {
        return -1;
    }
    // Holding a key gives one press event; the held state is reported by polling instead.
    if (graphics.getWindow() != nullptr) {
        graphics.getWindow()->setKeyRepeatEnabled(false);
    }
    setStarted(true);
    return 0;
}

void InputManager::shutDown() {
    m_heldKeys.reset();
    realDevices().disconnect();
    sf::RenderWindow* const window = GraphicsManager::getInstance().getWindow();
    if (window != nullptr) {
        window->setKeyRepeatEnabled(true);
    }
    setStarted(false);
}

void InputManager::pollInput() {
    GameManager& game = GameManager::getInstance();
    sf::Event event;
    const bool live = m_source->isLive();
    while (m_source->pollEvent(event)) {
        const bool taken = live ? Shortcuts::take(event) : Shortcuts::takeRecorded(event);
        if (!taken && !game.isPaused()) {
            broadcastWindowEvent(event);
        }
    }
    // A paused world hears nothing; what is held when it resumes is reported then.
    if (game.isPaused()) {
        return;
    }
    if (!m_source->hasFocus()) {
        releaseHeldKeys();
        return;
    }
    broadcastHeldKeys();
    broadcastHeldButtons();
}

void InputManager::setInputSource(InputSource* source) {
    m_source = source != nullptr ? source : &realInput();
    m_heldKeys.reset();
}

Key InputManager::mapKey(sf::Keyboard::Key key) {
    if (key >= sf::Keyboard::A && key <= sf::Keyboard::Z) {
        return offsetKey(Key::a, key - sf::Keyboard::A);
    }
    if (key >= sf::Keyboard::Num1 && key <= sf::Keyboard::Num9) {
        return offsetKey(Key::digit1, key - sf::Keyboard::Num1);
    }
    if (key >= sf::Keyboard::F1 && key <= sf::Keyboard::F12) {
        return offsetKey(Key::f1, key - sf::Keyboard::F1);
    }
    switch (key) {
    case sf::Keyboard::Num0:
        return Key::digit0;
    case sf::Keyboard::Space:
        return Key::space;
    case sf::Keyboard::Enter:
        return Key::enter;
    case sf::Keyboard::Escape:
        return Key::escape;
    case sf::Keyboard::Tab:
        return Key::tab;
    case sf::Keyboard::Left:
        return Key::left;
    case sf::Keyboard::Right:
        return Key::right;
    case sf::Keyboard::Up:
        return Key::up;
    case sf::Keyboard::Down:
        return Key::down;
    case sf::Keyboard::Pause:
        return Key::pause;
    case sf::Keyboard::Subtract:
        return Key::minus;
    case sf::Keyboard::Add:
        return Key::plus;
    case sf::Keyboard::Tilde:
        return Key::tilde;
    case sf::Keyboard::Period:
        return Key::period;
    case sf::Keyboard::Comma:
        return Key::comma;
    case sf::Keyboard::Slash:
        return Key::slash;
    case sf::Keyboard::LControl:
        return Key::leftControl;
    case sf::Keyboard::RControl:
        return Key::rightControl;
    case sf::Keyboard::LShift:
        return Key::leftShift;
    case sf::Keyboard::RShift:
        return Key::rightShift;
    default:
        return Key::undefined;
    }
}

MouseButton InputManager::mapButton(sf::Mouse::Button button) {
    switch (button) {
    case sf::Mouse::Left:
        return MouseButton::left;
    case sf::Mouse::Right:
        return MouseButton::right;
    case sf::Mouse::Middle:
        return MouseButton::middle;
    default:
        return MouseButton::undefined;
    }
}

Position InputManager::pixelToCell(int pixelX, int pixelY) {
    GraphicsManager& graphics = GraphicsManager::getInstance();
    // Through the window's current mapping, so the cell is the one under the pointer at any size.
    const sf::Vector2f picture = graphics.pixelToPicture(sf::Vector2i(pixelX, pixelY));
    return Position(pictureToCellCoordinate(picture.x, graphics.getCellWidth()),
                    pictureToCellCoordinate(picture.y, graphics.getCellHeight()));
}

sf::Vector2i InputManager::cellToPixel(Position cell) {
    const GraphicsManager& graphics = GraphicsManager::getInstance();
    // pixelToCell truncates toward zero, so the cells left of and above the corner lie one further out.
    const auto middle = [](int index, float size) {
        return static_cast<int>((static_cast<float>(index) + (index < 0 ? -0.5f : 0.5f)) * size);
    };
    return sf::Vector2i(middle(cell.x, graphics.getCellWidth()), middle(cell.y, graphics.getCellHeight()));
}

void InputManager::broadcastWindowEvent(const sf::Event& event) {
    switch (event.type) {
    case sf::Event::KeyPressed:
        broadcastEvent(EventKeyboard(KeyBindings::of(*m_source).worldKey(event.key.code), KeyAction::pressed));
        break;
    case sf::Event::KeyReleased:
        forgetHeldKey(event.key.code);
        broadcastEvent(EventKeyboard(KeyBindings::of(*m_source).worldKey(event.key.code), KeyAction::released));
        break;
    case sf::Event::MouseMoved:
        broadcastEvent(EventMouse(MouseAction::moved, MouseButton::undefined,
                                  pixelToCell(event.mouseMove.x, event.mouseMove.y)));
        break;
    case sf::Event::MouseButtonPressed:
        broadcastEvent(EventMouse(MouseAction::clicked, mapButton(event.mouseButton.button),
                                  pixelToCell(event.mouseButton.x, event.mouseButton.y)));
        break;
    default:
        // Releases of buttons, the wheel, text, focus and even a close request are not game input.
        break;
    }
}

void InputManager::broadcastHeldKeys() {
    // One read of the whole keyboard: a read per key would be a display round trip per key.
    m_heldKeys = m_source->readHeldKeys();
    const KeyBindings& bindings = KeyBindings::of(*m_source);
    // Two keys of one action (W and Up) held together still hold the action once.
    bool actionHeld[KeyBindings::actionCount] = {};
    for (int key = 0; key < sf::Keyboard::KeyCount; ++key) {
        if (!m_heldKeys[static_cast<std::size_t>(key)]) {
            continue;
        }
        const auto code = static_cast<sf::Keyboard::Key>(key);
        PlayerAction action = PlayerAction::count;
        if (bindings.actionOf(code, action) && KeyBindings::worldKeyOf(action) != Key::undefined) {
            if (actionHeld[static_cast<int>(action)]) {
                continue;
            }
            actionHeld[static_cast<int>(action)] = true;
        }
        broadcastEvent(EventKeyboard(bindings.worldKey(code), KeyAction::held));
    }
}

void InputManager::releaseHeldKeys() {
    // The window hears nothing of what happens to the keys once it has lost focus.
    for (int key = 0; key < sf::Keyboard::KeyCount; ++key) {
        if (m_heldKeys[static_cast<std::size_t>(key)]) {
            m_heldKeys[static_cast<std::size_t>(key)] = false;
            broadcastEvent(EventKeyboard(KeyBindings::of(*m_source).worldKey(static_cast<sf::Keyboard::Key>(key)),
                                         KeyAction::released));
        }
    }
}

void InputManager::forgetHeldKey(int sfmlKey) {
    if (sfmlKey >= 0 && sfmlKey < sf::Keyboard::KeyCount) {
        m_heldKeys[static_cast<std::size_t>(sfmlKey)] = false;
    }
}

void InputManager::broadcastHeldButtons() {
    const PointerState pointer = m_source->readPointer();
    for (int button = 0; button < sf::Mouse::ButtonCount; ++button) {
        if (pointer.buttons[static_cast<std::size_t>(button)]) {
            broadcastEvent(EventMouse(MouseAction::held, mapButton(static_cast<sf::Mouse::Button>(button)),
                                      pixelToCell(pointer.pixel.x, pointer.pixel.y)));
        }
    }
}

} // namespace qv
