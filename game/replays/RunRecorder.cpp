/*
 * Turns each level run into one replay: a level's start opens the recording, its end closes it and
 * moves the replay to the callback.
 */
#include "replays/RunRecorder.h"

#include <utility>

#include "replays/GameDigest.h"
#include "shell/CommandLine.h"

RunRecorder::RunRecorder(Finished finished)
    : m_finished(std::move(finished)), m_formerListener(LevelRun::getListener()) {
    m_recorder.install();
    LevelRun::setListener(this);
}

RunRecorder::~RunRecorder() {
    // Another listener may hold the slot by now; putting the former one back would cut it off.
    if (LevelRun::getListener() == this) {
        LevelRun::setListener(m_formerListener);
    }
    m_recorder.uninstall();
}

void RunRecorder::levelStarted(int level, std::uint32_t seed, int firstObjectId) {
    // The id is captured by value, so the digest never reads this call's parameter.
    m_recorder.begin(CommandLine::version(), level, seed,
                     [firstObjectId] { return gameDigest(firstObjectId); });
}

void RunRecorder::finishUnfinished() {
    levelEnded(qv::ReplayOutcome::unfinished, 0);
}

void RunRecorder::levelEnded(qv::ReplayOutcome outcome, int score) {
    if (!m_recorder.isRecording()) {
        return;
    }
    qv::Replay replay = m_recorder.finish(outcome, score);
    if (m_finished) {
        m_finished(std::move(replay));
    }
}
