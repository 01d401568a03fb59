/*
 * Feeds a replay's stored frames to the input manager as if they came from devices. Polling for
 * events drives it: a poll after the queue ran empty begins the next frame, and the state reads
 * then answer from that same m_frame. Events must therefore be polled until false before the state
 * is read, once a step, or frames and steps drift apart.
 */
#include <qv/replay/PlaybackInputSource.h>

#include <qv/loop/InputManager.h>
#include <qv/replay/Replay.h>

namespace qv {

namespace {

sf::Event toWindowEvent(const RecordedEvent& recorded) {
    sf::Event event;
    const sf::Vector2i pixel = InputManager::cellToPixel(Position(recorded.cellX, recorded.cellY));
    switch (recorded.kind) {
    case RecordedEvent::Kind::keyPressed:
    case RecordedEvent::Kind::keyReleased:
        event.type =
            recorded.kind == RecordedEvent::Kind::keyPressed ? sf::Event::KeyPressed : sf::Event::KeyReleased;
        event.key.code = static_cast<sf::Keyboard::Key>(recorded.code);
        event.key.alt = (recorded.modifiers & RecordedEvent::alt) != 0;
        event.key.control = (recorded.modifiers & RecordedEvent::control) != 0;
        event.key.shift = (recorded.modifiers & RecordedEvent::shift) != 0;
        event.key.system = (recorded.modifiers & RecordedEvent::system) != 0;
        break;
    case RecordedEvent::Kind::mouseMoved:
        event.type = sf::Event::MouseMoved;
        event.mouseMove.x = pixel.x;
        event.mouseMove.y = pixel.y;
        break;
    case RecordedEvent::Kind::buttonPressed:
    case RecordedEvent::Kind::buttonReleased:
        event.type = recorded.kind == RecordedEvent::Kind::buttonPressed ? sf::Event::MouseButtonPressed
                                                                         : sf::Event::MouseButtonReleased;
        event.mouseButton.button = static_cast<sf::Mouse::Button>(recorded.code);
        event.mouseButton.x = pixel.x;
        event.mouseButton.y = pixel.y;
        break;
    case RecordedEvent::Kind::lostFocus:
        event.type = sf::Event::LostFocus;
        break;
    case RecordedEvent::Kind::gainedFocus:
        event.type = sf::Event::GainedFocus;
        break;
    }
    return event;
}

} // namespace

PlaybackInputSource::PlaybackInputSource(const Replay& replay) : m_replay(replay) {}

bool PlaybackInputSource::isLive() const {
    return false;
}

bool PlaybackInputSource::isExhausted() const {
    return m_played >= m_replay.frameCount();
}

void PlaybackInputSource::beginFrame() {
    m_nextEvent = 0;
    if (isExhausted()) {
        // Only the events go; the last frame's keys, buttons, pointer and focus stay, so a key
        // held at the end remains held.
        m_frame.events.clear();
        return;
    }
    const std::vector<Replay::Run>& runs = m_replay.runs();
    // A run is one frame with a repeat count. With counts 2 and 1, the third call finds m_repeat
    // at 2, moves to the second run and starts again from 0. This relies on no count being 0 and
    // on frameCount() being the sum of the counts.
    if (m_repeat >= runs[m_run].count) {
        ++m_run;
        m_repeat = 0;
    }
    m_frame = runs[m_run].frame;
    ++m_repeat;
    ++m_played;
}

bool PlaybackInputSource::pollEvent(sf::Event& event) {
    // m_drained starts out true, so the very first poll begins the first frame.
    if (m_drained) {
        beginFrame();
        m_drained = false;
    }
    if (m_nextEvent >= m_frame.events.size()) {
        m_drained = true;
        return false;
    }
    event = toWindowEvent(m_frame.events[m_nextEvent++]);
    return true;
}

HeldKeys PlaybackInputSource::readHeldKeys() {
    HeldKeys keys;
    for (std::size_t key = 0; key < keys.size() && key < InputFrame::keySlots; ++key) {
        keys[key] = m_frame.keys[key];
    }
    return keys;
}

PointerState PlaybackInputSource::readPointer() {
    PointerState pointer;
    for (std::size_t button = 0; button < pointer.buttons.size() && button < InputFrame::buttonSlots;
         ++button) {
        // Bit n stands for button n: a value of 5 holds buttons 0 and 2.
        pointer.buttons[button] = ((m_frame.buttons >> button) & 1u) != 0;
    }
    pointer.pixel = InputManager::cellToPixel(Position(m_frame.cellX, m_frame.cellY));
    return pointer;
}

} // namespace qv
