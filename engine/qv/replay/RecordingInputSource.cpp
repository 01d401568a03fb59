/*
 * Answers the game's input calls from an inner source and gathers the answers into one InputFrame
 * for each step, which goes to a Replay. pollEvent does the framing: an empty queue sets
 * m_drained, and the poll after that hands over the finished frame and opens another. The state
 * reads made between those two polls fill in the rest, so they land in the step whose events were
 * just drained. Gathering goes on without a target too; start and stop only decide whether frames
 * are appended.
 */
#include <qv/replay/RecordingInputSource.h>

#include <qv/loop/GameManager.h>
#include <qv/loop/InputManager.h>
#include <qv/loop/KeyBindings.h>
#include <qv/replay/Replay.h>

namespace qv {

namespace {

std::uint8_t modifiersOf(const sf::Event::KeyEvent& key) {
    return static_cast<std::uint8_t>(
        (key.alt ? RecordedEvent::alt : 0) | (key.control ? RecordedEvent::control : 0) |
        (key.shift ? RecordedEvent::shift : 0) | (key.system ? RecordedEvent::system : 0));
}

RecordedEvent pointerEvent(RecordedEvent::Kind kind, int code, int pixelX, int pixelY) {
    RecordedEvent recorded;
    recorded.kind = kind;
    recorded.code = code;
    const Position cell = InputManager::pixelToCell(pixelX, pixelY);
    recorded.cellX = cell.x;
    recorded.cellY = cell.y;
    return recorded;
}

} // namespace

void RecordingInputSource::start(Replay* target) {
    // Hands the last frame of a running recording to its old target before m_target changes.
    stop();
    m_target = target;
    // Between steps the run's first frame is the next step's; during a step's polling, the rest
    // of the step is, and what it polled before the start belongs to what came before the run.
    m_open = !m_drained;
    // If the queue was drained, m_open is false here, so the next poll's beginFrame appends
    // nothing and only opens the first frame.
    m_frame.events.clear();
    m_frame.paused = GameManager::getInstance().isPaused();
}

void RecordingInputSource::stop() {
    if (m_target != nullptr && m_open) {
        m_target->appendFrame(m_frame);
    }
    m_target = nullptr;
    m_open = false;
}

void RecordingInputSource::beginFrame() {
    if (m_target != nullptr && m_open) {
        m_target->appendFrame(m_frame);
    }
    m_open = true;
    // Only the events and the pause are renewed; keys, buttons, cell and focus keep the last
    // step's values until their reads overwrite them.
    m_frame.events.clear();
    m_frame.paused = GameManager::getInstance().isPaused();
}

bool RecordingInputSource::pollEvent(sf::Event& event) {
    // Tested before the inner poll, so that a step's first event lands in its own frame. A step
    // with two events takes three calls: the first opens the frame, the third returns false and
    // sets m_drained.
    if (m_drained) {
        beginFrame();
        m_drained = false;
    }
    if (m_inner == nullptr || !m_inner->pollEvent(event)) {
        m_drained = true;
        return false;
    }
    note(event);
    return true;
}

void RecordingInputSource::note(const sf::Event& event) {
    RecordedEvent recorded;
    switch (event.type) {
    case sf::Event::KeyPressed:
    case sf::Event::KeyReleased:
        recorded.kind = event.type == sf::Event::KeyPressed ? RecordedEvent::Kind::keyPressed
                                                            : RecordedEvent::Kind::keyReleased;
        // As the usual keys: the replay plays back the same wherever the player's keys differ.
        recorded.code = KeyBindings::of(*this).usualKey(event.key.code);
        recorded.modifiers = modifiersOf(event.key);
        break;
    case sf::Event::MouseMoved:
        recorded = pointerEvent(RecordedEvent::Kind::mouseMoved, 0, event.mouseMove.x, event.mouseMove.y);
        break;
    case sf::Event::MouseButtonPressed:
    case sf::Event::MouseButtonReleased:
        recorded =
            pointerEvent(event.type == sf::Event::MouseButtonPressed ? RecordedEvent::Kind::buttonPressed
                                                                     : RecordedEvent::Kind::buttonReleased,
                         event.mouseButton.button, event.mouseButton.x, event.mouseButton.y);
        break;
    case sf::Event::LostFocus:
        recorded.kind = RecordedEvent::Kind::lostFocus;
        break;
    case sf::Event::GainedFocus:
        recorded.kind = RecordedEvent::Kind::gainedFocus;
        break;
    default:
        // Resizing, text, the wheel, the pointer entering or leaving: nothing the game hears.
        return;
    }
    m_frame.events.push_back(recorded);
}

HeldKeys RecordingInputSource::readHeldKeys() {
    const HeldKeys keys = m_inner != nullptr ? m_inner->readHeldKeys() : HeldKeys();
    // The loop below only sets bits, so the last step's keys must go first.
    m_frame.keys.reset();
    const KeyBindings& bindings = KeyBindings::of(*this);
    for (std::size_t key = 0; key < keys.size(); ++key) {
        // A key not held gives -1 and is skipped like a code outside the frame's slots. Two held
        // keys with the same usual key set one bit.
        const int usual = keys[key] ? bindings.usualKey(static_cast<sf::Keyboard::Key>(key)) : -1;
        if (usual >= 0 && usual < InputFrame::keySlots) {
            m_frame.keys.set(static_cast<std::size_t>(usual));
        }
    }
    // The caller gets the keys as they are held; the usual ones go only into the frame.
    return keys;
}

PointerState RecordingInputSource::readPointer() {
    const PointerState pointer = m_inner != nullptr ? m_inner->readPointer() : PointerState();
    m_frame.buttons = 0;
    // Stops at the smaller of the two sizes. Buttons 0 and 2 held give 1 | 4 = 5.
    for (std::size_t button = 0; button < pointer.buttons.size() && button < InputFrame::buttonSlots;
         ++button) {
        m_frame.buttons =
            static_cast<std::uint8_t>(m_frame.buttons | (pointer.buttons[button] ? 1u << button : 0u));
    }
    const Position cell = InputManager::pixelToCell(pointer.pixel.x, pointer.pixel.y);
    m_frame.cellX = cell.x;
    m_frame.cellY = cell.y;
    return pointer;
}

bool RecordingInputSource::isLive() const {
    return m_inner == nullptr || m_inner->isLive();
}

bool RecordingInputSource::hasFocus() {
    m_frame.focus = m_inner == nullptr || m_inner->hasFocus();
    return m_frame.focus;
}

} // namespace qv
