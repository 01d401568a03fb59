/*
 * Captures a run by standing between the input manager and its source while listening to world
 * steps. install has to come before begin, which points the source at m_replay and notes the
 * current step count; afterWorldStep then appends digests until finish stops the source and moves
 * the replay out.
 */
#include <qv/replay/ReplayRecorder.h>

#include <utility>

#include <qv/loop/GameManager.h>
#include <qv/loop/InputManager.h>

namespace qv {

ReplayRecorder::~ReplayRecorder() {
    uninstall();
}

void ReplayRecorder::install() {
    if (m_installed) {
        return;
    }
    InputManager& input = InputManager::getInstance();
    // The current source is taken before it is replaced; in the other order m_source would be
    // given itself as its inner source.
    m_source.setInner(&input.getInputSource());
    input.setInputSource(&m_source);
    GameManager::getInstance().setWorldStepListener([this] { afterWorldStep(); });
    m_installed = true;
}

void ReplayRecorder::uninstall() {
    if (!m_installed) {
        return;
    }
    m_source.stop();
    m_recording = false;
    InputManager& input = InputManager::getInstance();
    if (&input.getInputSource() == &m_source) {
        input.setInputSource(m_source.getInner());
    }
    // The listener holds this, so it has to be gone before the recorder is; the destructor relies
    // on it.
    GameManager::getInstance().setWorldStepListener(nullptr);
    m_installed = false;
}

void ReplayRecorder::begin(const std::string& gameVersion, int level, std::uint32_t seed, Digest digest) {
    // The source was given the address of m_replay, so it is stopped before that replay is reset.
    m_source.stop();
    m_recording = false;
    if (!m_installed) {
        return;
    }
    m_replay = Replay{};
    m_replay.gameVersion = gameVersion;
    m_replay.level = level;
    m_replay.seed = seed;
    m_digest = std::move(digest);
    m_firstStep = GameManager::getInstance().getStepCount();
    m_source.start(&m_replay);
    m_recording = true;
}

Replay ReplayRecorder::finish(ReplayOutcome outcome, std::int32_t score) {
    if (!m_recording) {
        return Replay{};
    }
    m_source.stop();
    m_recording = false;
    m_replay.outcome = outcome;
    m_replay.score = score;
    // Begun at count 500 and finished at 510, a run has 10 steps.
    m_replay.steps = static_cast<std::uint32_t>(GameManager::getInstance().getStepCount() - m_firstStep);
    Replay done = std::move(m_replay);
    m_replay = Replay{};
    return done;
}

void ReplayRecorder::afterWorldStep() {
    if (!m_recording) {
        return;
    }
    // The step count moves on only after this step, so this is world step (count - first + 1).
    const int step = GameManager::getInstance().getStepCount() - m_firstStep + 1;
    if (step % Replay::digestInterval == 0) {
        // Without a digest function a 0 is stored, so the number of digests still follows the
        // number of steps.
        m_replay.digests.push_back(m_digest ? m_digest() : 0);
    }
}

} // namespace qv
