#pragma once

#include <qv/loop/InputSource.h>
#include <qv/replay/InputFrame.h>

namespace qv {

class Replay;

/// Stands between the input manager and whatever source it reads (the window, a pilot, a test's
/// script) and passes every answer through unchanged, while noting, step by step, what the game
/// heard: the events it polled (pointers turned into screen cells), the keys, buttons, pointer
/// cell and focus it read, and whether the game stood paused. Keys are kept as the usual keys of
/// what they do (KeyBindings::usualKey), so a run recorded with the player's own keys plays back
/// under the usual ones. While recording, each step's frame goes to the replay when the next step
/// begins polling, or when the recording stops.
///
/// A step is recognised by the input manager's way of polling: events until the queue is empty,
/// then the state; the next call for an event begins the next step.
class RecordingInputSource : public InputSource {
public:
    /// inner is not owned and must outlive this; null stands for no input at all.
    explicit RecordingInputSource(InputSource* inner = nullptr) : m_inner(inner) {}

    void setInner(InputSource* inner) { m_inner = inner; }
    InputSource* getInner() const { return m_inner; }

    /// Frames are appended to target, which is not owned and must outlive the recording: started
    /// while a step polls its events, from the rest of that step on; otherwise (between steps) from
    /// the next step on. A recording already running is stopped first.
    void start(Replay* target);
    /// Appends the frame in progress and stops; nothing when not recording.
    void stop();
    bool isRecording() const { return m_target != nullptr; }

    bool pollEvent(sf::Event& event) override;
    HeldKeys readHeldKeys() override;
    PointerState readPointer() override;
    bool hasFocus() override;
    /// As live as what it stands in front of.
    bool isLive() const override;

private:
    void beginFrame();
    void note(const sf::Event& event);

    InputSource* m_inner;
    Replay* m_target = nullptr;
    InputFrame m_frame;
    /// The last poll found the queue empty: the next one starts a step.
    bool m_drained = true;
    /// A frame of the recording is in progress.
    bool m_open = false;
};

} // namespace qv
