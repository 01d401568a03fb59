#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include <qv/replay/RecordingInputSource.h>
#include <qv/replay/Replay.h>

namespace qv {

/// Records runs of the game: installed, it puts a RecordingInputSource in front of the input
/// manager's source (whichever it is: the window, a pilot) and follows the world's steps; the game
/// says when a run begins (its level and seed) and how it ended. Steps of the world are counted
/// from the begin, and the digest is taken after every Replay::digestInterval-th of them.
class ReplayRecorder {
public:
    /// What the game's world digests to; called after a world step while a run is recorded.
    using Digest = std::function<std::uint32_t()>;

    ReplayRecorder() = default;
    /// Uninstalls.
    ~ReplayRecorder();
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    /// Wraps the input manager's current source and takes the game manager's world-step listener.
    /// Nothing when installed already.
    void install();
    /// Gives the input manager its source back (one set after install is kept) and drops the
    /// listener; a run in progress is abandoned.
    void uninstall();
    bool isInstalled() const { return m_installed; }

    /// A run begins in the step in progress (or the next, between steps). A run in progress is
    /// abandoned. Nothing is recorded unless installed.
    void begin(const std::string& gameVersion, int level, std::uint32_t seed, Digest digest);
    bool isRecording() const { return m_recording; }
    /// The run ends in the step in progress: its replay, with its steps, outcome and score. An
    /// empty replay (level 0, no frames) when no run was being recorded.
    Replay finish(ReplayOutcome outcome, std::int32_t score);

private:
    void afterWorldStep();

    RecordingInputSource m_source;
    bool m_installed = false;
    bool m_recording = false;
    Replay m_replay;
    Digest m_digest;
    int m_firstStep = 0;
};

} // namespace qv
