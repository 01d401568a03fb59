/*
 * Brings the engine's managers up and down and drives the loop that moves the world. run() repeats
 * runFrame(), which asks the pacer how many steps to take and hands over to step(), stepUnseen()
 * or showStill(). The first two share advance() for input, step event and update; step() and
 * showStill() share showFrame() for drawing, presenting and sleeping. The pause flag is read once
 * per step, after input, and that answer holds for the rest of the step. The step count rises only
 * after the drawing, so one number covers a whole step.
 */
#include <qv/loop/GameManager.h>

#include <csignal>

#include <qv/core/Clock.h>
#include <qv/core/LogManager.h>
#include <qv/core/StopSignals.h>
#include <qv/graphics/GraphicsManager.h>
#include <qv/loop/FramePacer.h>
#include <qv/loop/InputManager.h>
#include <qv/resources/ResourceManager.h>
#include <qv/world/EventOwners.h>
#include <qv/world/EventStep.h>
#include <qv/world/WorldManager.h>

namespace qv {

namespace {
// The clock used unless setClock() gives another; being static, it needs no owner.
Clock systemClock;
// Objects subscribe to the step through the game manager, from the start of the program.
Manager& stepOwner() {
    return GameManager::getInstance();
}
// The constant exists for its initialiser, which registers the step event's owner during static
// initialisation. It passes the function, not the manager itself.
const bool stepClaimed = EventOwners::claim(stepEventType, &stepOwner);
} // namespace

GameManager& GameManager::getInstance() {
    static GameManager instance;
    return instance;
}

GameManager::GameManager() : m_clock(&systemClock) {
    setTypeName("GameManager");
}

void GameManager::setClock(Clock* clock) {
    m_clock = clock != nullptr ? clock : &systemClock;
}

bool GameManager::isValid(const std::string& eventType) const {
    if (eventType == stepEventType) {
        return true;
    }
    LogManager::getInstance().logMessage("GameManager::isValid(): Event %s is not valid.", eventType.c_str());
    return false;
}

int GameManager::startSubManagers() {
    // The order matters: input needs the graphics window, and the world copies the graphics grid.
    Manager* const managers[] = {&LogManager::getInstance(), &ResourceManager::getInstance(),
                                 &GraphicsManager::getInstance(), &InputManager::getInstance(),
                                 &WorldManager::getInstance()};
    for (Manager* manager : managers) {
        if (manager->startUp() != 0) {
            const std::string& failure = manager->getStartFailure();
            // A manager's own reason wins. InputManager, for one, gives none when graphics is not
            // started, and the text becomes "the InputManager did not start".
            setStartFailure(failure.empty() ? "the " + manager->getTypeName() + " did not start" : failure);
            return -1;
        }
    }
    return 0;
}

int GameManager::startUp() {
    if (isStarted()) {
        return 0;
    }
    setStarted(true);
    setStartFailure("");
    // From here on Ctrl+C ends the game through the normal shut-down, also during loading, and
    // the signals that follow the first cannot cut that shut-down short.
    StopSignals::install();
    if (startSubManagers() != 0) {
        return -1;
    }
    LogManager& log = LogManager::getInstance();
    if (!m_clock->requestFineResolution()) {
        log.logMessage("GameManager::startUp(): TIMERR_NOCANDO.");
        setStartFailure("the 1 ms timer resolution was refused");
        return -1;
    }
    log.logMessage("GameManager::startUp(): Game Manager started.");
    // Reported only here because the log has to be running first, while the signals are dealt with
    // before the managers start.
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        if (StopSignals::isIgnored(signal)) {
            log.logMessage(
                "GameManager::startUp(): %s was ignored when the game started (nohup); it stays ignored.",
                StopSignals::nameOf(signal));
        }
    }
    return 0;
}

// Undoes the start in reverse, except that the log stays open for the messages below. Input must
// go before graphics, since its shutDown() still sets key repeat on the graphics window.
void GameManager::shutDown() {
    WorldManager::getInstance().shutDown();
    InputManager::getInstance().shutDown();
    GraphicsManager::getInstance().shutDown();
    ResourceManager::getInstance().shutDown();
    LogManager& log = LogManager::getInstance();
    if (!m_clock->releaseFineResolution()) {
        log.logMessage("GamManager::shutDown(): TIMERR_NOCANDO.");
    }
    log.logMessage("GameManager::shutDown(): Game Manager shut down.");
    log.shutDown();
    // Restored last, so that a second Ctrl+C during the shut-down above is still absorbed.
    StopSignals::restore();
    setStarted(false);
}

void GameManager::run() {
    // Lets run() be called again after a game over; a flag set before the call has no effect.
    m_gameOver = false;
    do {
        runFrame();
        // Looked at between frames, so a signal never cuts a step in half.
        stopOnSignal();
    } while (!m_gameOver);
}

void GameManager::stopOnSignal() {
    const int signal = StopSignals::take();
    if (signal != 0) {
        LogManager::getInstance().logMessage("GameManager::run(): %s received, quitting.",
                                             StopSignals::nameOf(signal));
        m_gameOver = true;
    }
}

void GameManager::step() {
    // Taken before input is polled, so that all the work of the step counts towards its frame
    // time.
    const long long stepStart = m_clock->nowMs();
    const bool paused = advance();
    showFrame(paused, stepStart);
    if (!paused) {
        ++m_stepCount;
        LogManager::getInstance().setStep(m_stepCount);
    }
}

void GameManager::runFrame() {
    const int steps = m_pacer != nullptr ? m_pacer->stepsForFrame() : 1;
    if (steps <= 0) {
        showStill();
        return;
    }
    // Starts at 1 because the last step is the shown one: a pacer answering 4 gives three unseen
    // steps and then step().
    for (int i = 1; i < steps; ++i) {
        stepUnseen();
        // A game over in an unseen step ends the frame at once, with no further step and no
        // picture.
        if (m_gameOver) {
            return;
        }
    }
    step();
}

void GameManager::stepUnseen() {
    const bool paused = advance();
    WorldManager::getInstance().drawAll();
    GraphicsManager::getInstance().discardFrame();
    if (!paused) {
        ++m_stepCount;
        LogManager::getInstance().setStep(m_stepCount);
    }
}

void GameManager::showStill() {
    const long long frameStart = m_clock->nowMs();
    m_showingStill = true;
    WorldManager::getInstance().setSpritesHeld(true);
    showFrame(m_paused, frameStart);
    // Goes back to the pause state, not simply to false: a still frame shown during a pause must
    // leave the sprites held.
    WorldManager::getInstance().setSpritesHeld(m_paused);
    m_showingStill = false;
}

bool GameManager::advance() {
    InputManager::getInstance().pollInput();
    // A pause asked for during the poll holds this step already.
    const bool paused = m_paused;
    if (!paused) {
        // Carries the number of steps finished so far, so the first step of the program sends 0.
        broadcastEvent(EventStep(m_stepCount));
        WorldManager::getInstance().update();
        // Calling an empty std::function would throw, and empty is how the listener is removed.
        if (m_worldStepListener) {
            m_worldStepListener();
        }
    }
    return paused;
}

void GameManager::showFrame(bool paused, long long frameStart) {
    WorldManager::getInstance().drawAll();
    m_notes.draw(paused, m_clock->nowMs());
    GraphicsManager::getInstance().presentFrame();

    // No catching up after an overrun: a long step is simply followed by the next one. A sleep
    // that overshot shortens the next one instead.
    const long long sleepWanted = m_frameTime - (m_clock->nowMs() - frameStart) - m_sleepAdjustment;
    // Say a frame takes 30 ms, the work took 12 and the last sleep ran 2 over: 30 - 12 - 2 = 16 ms
    // are asked for. If that sleep lasts 19 ms, the adjustment becomes 3 and shortens the next
    // one.
    const long long sleepStart = m_clock->nowMs();
    if (sleepWanted > 0) {
        m_clock->sleepMs(static_cast<int>(sleepWanted));
        m_sleepAdjustment = static_cast<int>(m_clock->nowMs() - sleepStart - sleepWanted);
    } else {
        m_sleepAdjustment = 0;
    }
}

void GameManager::setPausable(bool pausable) {
    if (!pausable) {
        setPaused(false);
    }
    m_pausable = pausable;
}

void GameManager::setPaused(bool paused) {
    // Only pausing depends on m_pausable; resuming passes either way, which lets
    // setPausable(false) end a pause. Asking for the present state does nothing, so sounds are
    // held and resumed once per change.
    if (paused == m_paused || (paused && !m_pausable)) {
        return;
    }
    m_paused = paused;
    WorldManager::getInstance().setSpritesHeld(paused);
    ResourceManager& resources = ResourceManager::getInstance();
    if (paused) {
        resources.pauseSounds();
    } else {
        resources.resumeSounds();
    }
    LogManager::getInstance().logMessage(paused ? "GameManager::setPaused(): Paused."
                                                : "GameManager::setPaused(): Resumed.");
}

void GameManager::showNote(const std::string& text, long long durationMs) {
    // The start time comes from the same clock that showFrame() passes to draw(), so a clock set
    // for the loop also times the notes.
    m_notes.showNote(text, m_clock->nowMs(), durationMs);
}

} // namespace qv
