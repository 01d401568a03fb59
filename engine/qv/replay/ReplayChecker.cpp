/*
 * Borrows the input manager's source and the game manager's world-step listener for the length of
 * a check. begin puts the playback and its own listener in place; each world step then reaches
 * afterWorldStep, and finish notes the end the game reports. conclude compares that end and gives
 * both back, whether run or someone else stepped the loop. The first difference settles m_verdict,
 * and later ones are ignored.
 */
#include <qv/replay/ReplayChecker.h>

#include <utility>

#include <qv/loop/GameManager.h>
#include <qv/loop/InputManager.h>

namespace qv {

namespace {

std::string ending(ReplayOutcome outcome, std::uint32_t steps, std::int32_t score) {
    return std::string(describe(outcome)) + " after " + std::to_string(steps) + " steps with score " +
           std::to_string(score);
}

} // namespace

ReplayChecker::ReplayChecker(const Replay& replay) : m_replay(replay), m_source(replay) {}

ReplayChecker::~ReplayChecker() {
    // The installed listener holds this, so it must not outlast the checker. After conclude this
    // does nothing.
    restore();
}

void ReplayChecker::begin(Digest digest) {
    m_digest = std::move(digest);
    InputManager& input = InputManager::getInstance();
    // A second begin without a conclude must not save the checker's own source and listener as the
    // former ones.
    if (!m_begun) {
        m_formerSource = &input.getInputSource();
    }
    input.setInputSource(&m_source);
    GameManager& game = GameManager::getInstance();
    if (!m_begun) {
        m_formerListener = game.getWorldStepListener();
    }
    game.setWorldStepListener([this] { afterWorldStep(); });
    // Steps are counted from this base, as the game's own count may already be above 0.
    m_firstStep = game.getStepCount();
    m_begun = true;
    m_ended = false;
    m_verdict = Verdict{};
    // A default Verdict is out of sync, and differ acts only while this is true.
    m_verdict.inSync = true;
}

void ReplayChecker::restore() {
    if (!m_begun) {
        return;
    }
    InputManager& input = InputManager::getInstance();
    // A source that someone else has set since begin stays; only the checker's own is replaced.
    if (&input.getInputSource() == &m_source) {
        input.setInputSource(m_formerSource);
    }
    GameManager::getInstance().setWorldStepListener(m_formerListener);
    m_formerListener = nullptr;
    m_begun = false;
}

void ReplayChecker::finish(ReplayOutcome outcome, std::int32_t score) {
    // Only the first end counts, and one reported outside a check is ignored.
    if (!m_begun || m_ended) {
        return;
    }
    m_ended = true;
    m_verdict.outcome = outcome;
    m_verdict.score = score;
    m_verdict.steps = static_cast<std::uint32_t>(GameManager::getInstance().getStepCount() - m_firstStep);
}

void ReplayChecker::differ(std::uint32_t step, const std::string& what) {
    if (!m_verdict.inSync) {
        return;
    }
    m_verdict.inSync = false;
    m_verdict.firstDifferentStep = step;
    m_verdict.difference = what;
}

void ReplayChecker::afterWorldStep() {
    if (m_ended || !m_verdict.inSync) {
        return;
    }
    // The step just made is not in getStepCount yet, hence the 1: the first call after begin gives
    // step 1.
    const std::uint32_t step =
        static_cast<std::uint32_t>(GameManager::getInstance().getStepCount() - m_firstStep + 1);
    if (step % Replay::digestInterval != 0) {
        return;
    }
    // Step 30 gives index 0, step 60 index 1. With 3 digests recorded, step 120 gives index 3 and
    // is reported as past the end.
    const std::size_t index = step / Replay::digestInterval - 1;
    if (index >= m_replay.digests.size()) {
        differ(step, "the run goes on past its recorded end at step " + std::to_string(m_replay.steps));
        return;
    }
    const std::uint32_t digest = m_digest ? m_digest() : 0;
    if (digest != m_replay.digests[index]) {
        differ(step, "the world's digest differs at step " + std::to_string(step));
    }
}

void ReplayChecker::compareEnding() {
    if (!m_verdict.inSync) {
        return;
    }
    if (!m_ended) {
        // finish was not called, so the steps are counted here.
        m_verdict.steps = static_cast<std::uint32_t>(GameManager::getInstance().getStepCount() - m_firstStep);
        // A run recorded unfinished ends where its input ends.
        if (m_replay.outcome == ReplayOutcome::unfinished && m_verdict.steps == m_replay.steps) {
            m_verdict.outcome = ReplayOutcome::unfinished;
            // No score was reported, so the verdict takes over the recorded one without a
            // comparison.
            m_verdict.score = m_replay.score;
            return;
        }
        differ(m_verdict.steps, "the input ran out after " + std::to_string(m_verdict.steps) +
                                    " steps without the end it recorded (" +
                                    ending(m_replay.outcome, m_replay.steps, m_replay.score) + ")");
        return;
    }
    // An end after 40 steps against a recorded 50 is reported at step 41; if only the score
    // differs, both at 50, at step 51.
    if (m_verdict.outcome != m_replay.outcome || m_verdict.steps != m_replay.steps ||
        m_verdict.score != m_replay.score) {
        // Reported as the step it ended in, the one after the last it completed.
        differ(std::min(m_verdict.steps, m_replay.steps) + 1,
               "it ended " + ending(m_verdict.outcome, m_verdict.steps, m_verdict.score) + ", recorded " +
                   ending(m_replay.outcome, m_replay.steps, m_replay.score));
    }
}

ReplayChecker::Verdict ReplayChecker::run() {
    if (!m_begun) {
        Verdict refused;
        refused.difference = "the check was not begun";
        return refused;
    }
    GameManager& game = GameManager::getInstance();
    // One step past the last frame lets an end that the last frame's step brings be heard.
    const std::uint64_t budget = m_replay.frameCount() + 1;
    // With 100 frames at most 101 steps are made. An end, a difference, a game over or a spent
    // playback stops the loop sooner, and all of these lead to conclude.
    for (std::uint64_t i = 0; i < budget && !m_ended && m_verdict.inSync && !game.isGameOver(); ++i) {
        if (m_source.isExhausted()) {
            break;
        }
        game.step();
    }
    return conclude();
}

ReplayChecker::Verdict ReplayChecker::conclude() {
    // A second call returns the same verdict without comparing again, because restore has cleared
    // m_begun.
    if (!m_begun) {
        return m_verdict;
    }
    compareEnding();
    restore();
    return m_verdict;
}

} // namespace qv
