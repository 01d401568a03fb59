#pragma once

#include <functional>

#include <qv/replay/Replay.h>
#include <qv/replay/ReplayRecorder.h>

#include "levels/LevelRun.h"

// Records every level played while it lives: it puts the engine's ReplayRecorder in front of the
// input manager's present source (the window, a pilot) and listens to LevelRun, so each level's
// run, from its seed to its end, becomes a replay handed to the function given. Create it after
// the input source is set; one at a time (it is LevelRun's listener).
class RunRecorder : public LevelRun::Listener {
public:
    // Called on the game's thread in the step the level ended; may keep the replay.
    using Finished = std::function<void(qv::Replay&& replay)>;

    explicit RunRecorder(Finished finished);
    // A run in progress is dropped; the input source and LevelRun's listener are put back.
    ~RunRecorder() override;
    RunRecorder(const RunRecorder&) = delete;
    RunRecorder& operator=(const RunRecorder&) = delete;

    // A run still in progress (the game is ending, a budget ran out) ends as unfinished where it
    // stands and is handed over; nothing otherwise.
    void finishUnfinished();

    void levelStarted(int level, std::uint32_t seed, int firstObjectId) override;
    void levelEnded(qv::ReplayOutcome outcome, int score) override;

private:
    qv::ReplayRecorder m_recorder;
    Finished m_finished;
    LevelRun::Listener* m_formerListener;
};
