#pragma once

#include <cstddef>
#include <cstdint>

#include <qv/loop/InputSource.h>
#include <qv/replay/InputFrame.h>

namespace qv {

class Replay;

/// Plays a replay's frames back to the input manager, one frame per step of the loop: the frame's
/// events (its cells as the pixels the window now shows them at), then its keys, buttons, pointer
/// and focus. Steps past the last frame hear nothing new and keep the last state.
///
/// Like the recorder, it tells steps apart by the input manager's way of polling: the first call
/// for an event after the queue ran empty begins the next frame.
class PlaybackInputSource : public InputSource {
public:
    /// replay is not owned and must outlive this.
    explicit PlaybackInputSource(const Replay& replay);

    /// Frames begun so far; the frame in progress counts.
    std::uint64_t getFramesPlayed() const { return m_played; }
    /// Whether every frame has been begun; a step that begins after that finds no frame.
    bool isExhausted() const;
    /// The frame in progress (an empty one before the first).
    const InputFrame& getFrame() const { return m_frame; }

    bool pollEvent(sf::Event& event) override;
    HeldKeys readHeldKeys() override;
    PointerState readPointer() override;
    bool hasFocus() override { return m_frame.focus; }
    /// A replay is never live: its keys are the usual ones and its comforts are not acted on.
    bool isLive() const override;

private:
    void beginFrame();

    const Replay& m_replay;
    InputFrame m_frame;
    std::size_t m_run = 0;
    std::uint32_t m_repeat = 0;
    std::uint64_t m_played = 0;
    std::size_t m_nextEvent = 0;
    bool m_drained = true;
};

} // namespace qv
