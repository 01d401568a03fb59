/*
 * Folds pads into the keyboard and mouse input of another source. In each step pollEvent() first
 * drains that source, then reads the pads once and hands out the events their changes queued; its
 * final false ends the step. readHeldKeys() and readPointer() answer from the held actions and the
 * aim which that reading left behind. They therefore belong after the events have been drained,
 * the order InputManager::pollInput() keeps.
 */
#include <qv/loop/GamepadInputSource.h>

#include <algorithm>
#include <cmath>

#include <qv/graphics/GraphicsManager.h>
#include <qv/loop/KeyBindings.h>

namespace qv {

namespace {

// The key action a pad action stands for; false for aiming and the gun, which are the mouse's.
bool keyActionOf(PadAction pad, PlayerAction& key) {
    // The count is no action of its own, so it can mark the entries that have no key.
    constexpr PlayerAction mouse = PlayerAction::count;
    // In PadAction's order.
    static const PlayerAction keyActions[PadBindings::actionCount] = {
        PlayerAction::driveUp,
        PlayerAction::driveLeft,
        PlayerAction::driveDown,
        PlayerAction::driveRight,
        mouse,
        mouse,
        mouse,
        mouse,
        mouse,
        PlayerAction::fireCannon,
        PlayerAction::choose,
        PlayerAction::pause,
        PlayerAction::giveUp,
    };
    const int index = static_cast<int>(pad);
    // On false the caller's key is left untouched.
    if (index < 0 || index >= PadBindings::actionCount || keyActions[index] == mouse) {
        return false;
    }
    key = keyActions[index];
    return true;
}

sf::Keyboard::Key keyOf(PlayerAction action) {
    // An action may have several keys; the pad holds just the first, and front() needs the list to
    // have one.
    return KeyBindings::current().keysOf(action).front();
}

// The window's size in pixels; the picture's without a window.
sf::Vector2f windowSize() {
    GraphicsManager& graphics = GraphicsManager::getInstance();
    const sf::RenderWindow* const window = graphics.getWindow();
    if (window != nullptr) {
        // Aim is kept in window pixels, the unit of SFML's mouse events, so the window's real size
        // comes before the picture's.
        return sf::Vector2f(window->getSize());
    }
    return sf::Vector2f(static_cast<float>(graphics.getWidthPixels()),
                        static_cast<float>(graphics.getHeightPixels()));
}

sf::Vector2i nearestPixel(sf::Vector2f point) {
    return sf::Vector2i(static_cast<int>(std::lround(point.x)), static_cast<int>(std::lround(point.y)));
}

} // namespace

bool GamepadInputSource::pollEvent(sf::Event& event) {
    // The flag splits a step in two: while it is false the wrapped source is drained, and once it
    // is true only the queue is served.
    if (!m_padsRead) {
        if (m_inner->pollEvent(event)) {
            if (event.type == sf::Event::MouseMoved) {
                // The pads aim on from where the mouse went.
                m_aim = sf::Vector2f(static_cast<float>(event.mouseMove.x),
                                     static_cast<float>(event.mouseMove.y));
                m_aimKnown = true;
                // The mouse takes the pointer back: readPointer() gives the source's own position
                // until a pad aims again.
                m_padAimedLast = false;
            }
            return true;
        }
        readPadsOnce();
        m_padsRead = true;
    }
    if (!m_queue.empty()) {
        event = m_queue.front();
        m_queue.pop_front();
        return true;
    }
    // Readies the next step. A caller has to poll until false, or the pads are not read again.
    m_padsRead = false;
    return false;
}

HeldKeys GamepadInputSource::readHeldKeys() {
    HeldKeys keys = m_inner->readHeldKeys();
    for (int action = 0; action < PadBindings::actionCount; ++action) {
        PlayerAction keyAction = PlayerAction::count;
        if (m_held[action] && keyActionOf(static_cast<PadAction>(action), keyAction)) {
            const sf::Keyboard::Key key = keyOf(keyAction);
            // Keeps a code such as Unknown, which is -1, from indexing outside the set.
            if (key >= 0 && key < sf::Keyboard::KeyCount) {
                keys.set(static_cast<std::size_t>(key));
            }
        }
    }
    return keys;
}

PointerState GamepadInputSource::readPointer() {
    PointerState pointer = m_inner->readPointer();
    if (m_held[static_cast<int>(PadAction::fireGun)]) {
        pointer.buttons.set(sf::Mouse::Left);
    }
    if (m_padAimedLast) {
        pointer.pixel = nearestPixel(m_aim);
    }
    return pointer;
}

void GamepadInputSource::readPadsOnce() {
    // Without focus the pads, like the keys, are another application's.
    const PadStates pads = m_inner->hasFocus() ? m_inner->readPads() : PadStates();
    const PadBindings& bindings = PadBindings::current();
    float strength[PadBindings::actionCount] = {};
    for (const PadState& pad : pads) {
        for (int action = 0; action < PadBindings::actionCount; ++action) {
            // The strongest pad counts and pads do not add up: leans of 0.2 and 0.25 give 0.25,
            // still below the third needed to hold.
            strength[action] =
                std::max(strength[action], bindings.strengthOf(static_cast<PadAction>(action), pad));
        }
    }
    for (int action = 0; action < PadBindings::actionCount; ++action) {
        const bool held = strength[action] >= holdingStrength;
        // Only a change queues an event, so holding a control gives one press and later one
        // release.
        if (held != m_held[action]) {
            m_held[action] = held;
            queueChange(static_cast<PadAction>(action), held);
        }
    }
    // Opposite directions cancel out. The holding threshold plays no part here, so a slight lean
    // moves the pointer slowly.
    moveAim(strength[static_cast<int>(PadAction::aimRight)] - strength[static_cast<int>(PadAction::aimLeft)],
            strength[static_cast<int>(PadAction::aimDown)] - strength[static_cast<int>(PadAction::aimUp)]);
}

void GamepadInputSource::queueChange(PadAction action, bool held) {
    // The gun, as the mouse's buttons, is only ever held (readPointer): the world fires on that.
    PlayerAction keyAction = PlayerAction::count;
    if (!keyActionOf(action, keyAction)) {
        return;
    }
    sf::Event event{};
    event.type = held ? sf::Event::KeyPressed : sf::Event::KeyReleased;
    event.key.code = keyOf(keyAction);
    m_queue.push_back(event);
}

void GamepadInputSource::moveAim(float right, float down) {
    // Returning before m_padAimedLast is set keeps a centred stick from taking the pointer away
    // from the mouse.
    if (right == 0.0f && down == 0.0f) {
        return;
    }
    const sf::Vector2f size = windowSize();
    if (!m_aimKnown) {
        // Where the reticle starts: the middle of the picture.
        m_aim = size / 2.0f;
        m_aimKnown = true;
    }
    const sf::Vector2i before = nearestPixel(m_aim);
    // One speed serves both axes: in a window of 1500 by 800 it is 1500 / 75 = 20 pixels a step,
    // or 10 at half lean.
    const float speed = std::max(size.x, size.y) / stepsToCross;
    // The last pixel of a width of 1500 is 1499. The inner max keeps the upper bound from falling
    // below 0 for an empty window, which std::clamp does not allow.
    m_aim.x = std::clamp(m_aim.x + right * speed, 0.0f, std::max(0.0f, size.x - 1.0f));
    m_aim.y = std::clamp(m_aim.y + down * speed, 0.0f, std::max(0.0f, size.y - 1.0f));
    m_padAimedLast = true;
    // Moves of less than a pixel add up in m_aim without an event: at 0.2 pixels a step, several
    // steps pass before the rounded position changes.
    if (nearestPixel(m_aim) != before) {
        queueAimMove();
    }
}

void GamepadInputSource::queueAimMove() {
    sf::Event event{};
    // Shaped like the mouse's own event, so InputManager maps it to a cell in the same way.
    event.type = sf::Event::MouseMoved;
    const sf::Vector2i pixel = nearestPixel(m_aim);
    event.mouseMove.x = pixel.x;
    event.mouseMove.y = pixel.y;
    m_queue.push_back(event);
}

} // namespace qv
