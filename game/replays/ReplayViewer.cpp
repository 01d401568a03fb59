/*
 * Plays a replay in the game's window at a pace the player controls. begin installs the viewer as
 * level listener and frame pacer; the game then asks stepsForFrame how many steps to run, which
 * first reads the keys. A replay ends through levelEnded, or through the stop key or exhausted
 * input in stepsForFrame. Both ways meet in conclude, which works once, stores the verdict, gives
 * the two roles back and calls m_over.
 */
#include "replays/ReplayViewer.h"

#include <algorithm>
#include <utility>

#include <qv/core/LogManager.h>
#include <qv/loop/GameManager.h>
#include <qv/loop/Shortcuts.h>
#include <qv/world/WorldManager.h>

#include "events/EventLevelFailed.h"
#include "replays/GameDigest.h"

namespace {

// How long the note with the keys stays as a replay starts.
constexpr long long keysNoteMs = 5000;

} // namespace

ReplayViewer::ReplayViewer(const qv::Replay& replay, std::function<void()> over)
    : m_replay(replay), m_checker(m_replay), m_over(std::move(over)) {}

ReplayViewer::~ReplayViewer() {
    restore();
}

bool ReplayViewer::begin() {
    m_formerListener = LevelRun::getListener();
    LevelRun::setListener(this);
    m_checker.begin([this] { return gameDigest(m_firstObjectId); });
    if (LevelRun::start(m_replay.level, m_replay.seed) == nullptr) {
        // The pacer is not set yet and m_over is not called: the caller learns of the failure from
        // the return value alone.
        m_checker.conclude();
        restore();
        return false;
    }
    m_begun = true;
    qv::GameManager& game = qv::GameManager::getInstance();
    game.setFramePacer(this);
    game.showNote(std::string("Replay: ") + keysText, keysNoteMs);
    qv::LogManager::getInstance().logMessage("ReplayViewer::begin(): Watching level %d, %u steps, %s.",
                                             m_replay.level, m_replay.steps, qv::describe(m_replay.outcome));
    return true;
}

void ReplayViewer::restore() {
    // Each role is given back only if the viewer still holds it, so a second call, from the
    // destructor after conclude, does not disturb a successor.
    if (LevelRun::getListener() == this) {
        LevelRun::setListener(m_formerListener);
    }
    qv::GameManager& game = qv::GameManager::getInstance();
    if (game.getFramePacer() == this) {
        game.setFramePacer(nullptr);
    }
}

bool ReplayViewer::takeKey(sf::Keyboard::Key key) {
    switch (key) {
    case pauseKey:
        m_pace.togglePause();
        break;
    case stepKey:
        m_pace.stepOnce();
        break;
    case slowerKey:
        m_pace.slower();
        break;
    case fasterKey:
        m_pace.faster();
        break;
    case jumpKey:
        // Turns seconds into steps through the frame time in milliseconds: 10 seconds at 33 ms,
        // for example, would be about 303 steps.
        m_pace.jump(jumpSeconds * 1000 / qv::GameManager::getInstance().getFrameTime());
        break;
    case stopKey:
        // Only noted here; stepsForFrame concludes once the waiting keys are read.
        m_stopped = true;
        return true;
    default:
        return false;
    }
    showPace();
    return true;
}

void ReplayViewer::showPace() {
    qv::GameManager::getInstance().showNote("Replay " +
                                            (m_pace.isPaused() ? std::string("paused") : m_pace.describeSpeed()));
}

void ReplayViewer::readWindowKeys() {
    sf::Event event;
    // The queue is emptied even when the replay is over; keys the viewer does not use go on to the
    // general shortcuts.
    while (m_window.pollEvent(event)) {
        if (event.type == sf::Event::KeyPressed && !takeKey(event.key.code)) {
            qv::Shortcuts::takeComfort(event);
        }
    }
}

int ReplayViewer::stepsForFrame() {
    readWindowKeys();
    if (m_isOver) {
        return 0;
    }
    const qv::PlaybackInputSource& source = m_checker.getSource();
    if (m_stopped || source.isExhausted()) {
        conclude();
        return 0;
    }
    if (m_pace.isPaused()) {
        // Held on the picture for as long as the pause lasts.
        showPace();
    }
    const std::uint64_t left = m_replay.frameCount() - source.getFramesPlayed();
    // A negative pace would become a huge number when made unsigned, hence the 0. The smaller
    // value wins: 8 steps wanted with 5 left gives 5, so playback never runs past the recorded
    // input.
    const std::uint64_t wanted = static_cast<std::uint64_t>(std::max(m_pace.stepsForFrame(), 0));
    return static_cast<int>(std::min(wanted, left));
}

void ReplayViewer::levelStarted(int, std::uint32_t, int firstObjectId) {
    m_firstObjectId = firstObjectId;
}

void ReplayViewer::levelEnded(qv::ReplayOutcome outcome, int score) {
    // Ending the level from conclude must not report a second outcome to the checker.
    if (m_concluding) {
        return;
    }
    m_levelEnded = true;
    m_checker.finish(outcome, score);
    conclude();
}

void ReplayViewer::conclude() {
    if (m_concluding) {
        return;
    }
    // Set before anything else, so that calls which lead back here return at once. The verdict is
    // stored and the roles are given back before m_over runs, so it finds the viewer finished.
    m_concluding = true;
    m_verdict = m_checker.conclude();
    restore();
    m_isOver = true;
    if (m_over) {
        m_over();
    }
    // True only when the replay was stopped or its input ran out while the level was still going.
    if (!m_levelEnded) {
        // What is left of the level goes as after any level, the replay's input no longer heard.
        m_levelEnded = true;
        qv::WorldManager::getInstance().broadcastEvent(EventLevelFailed(true));
    }
}
