/*
 * Starts the other managers, runs the game loop at a steady pace and shuts everything down. Each
 * step polls input, sends the step event, updates and draws the world, then sleeps for what is
 * left of the frame time. The step count and the sleep correction carry over from one step to the
 * next, and all times come from one replaceable clock.
 */
#include "GameManager.h"

#include "Clock.h"
#include "EventStep.h"
#include "GraphicsManager.h"
#include "InputManager.h"
#include "LogManager.h"
#include "ResourceManager.h"
#include "WorldManager.h"

namespace qv {

namespace {
Clock systemClock;
}

GameManager& GameManager::getInstance() {
    static GameManager instance;
    return instance;
}

GameManager::GameManager() : m_clock(&systemClock) {
    setTypeName("GameManager");
}

void GameManager::setClock(Clock* clock) {
    // The clock is only pointed to, so it must outlive its use here; null goes back to the system
    // clock.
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
        // The first failure ends the sequence, and managers after it are not started.
        if (manager->startUp() != 0) {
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
    if (startSubManagers() != 0) {
        return -1;
    }
    LogManager& log = LogManager::getInstance();
    if (!m_clock->requestFineResolution()) {
        log.logMessage("GameManager::startUp(): TIMERR_NOCANDO.");
        return -1;
    }
    log.logMessage("GameManager::startUp(): Game Manager started.");
    return 0;
}

void GameManager::shutDown() {
    // The reverse of the starting order, with the log last so that the messages below can still be
    // written.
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
    setStarted(false);
}

void GameManager::run() {
    // Cleared here so that run() can be called again; a game over set during a step takes effect
    // once that step is complete.
    m_gameOver = false;
    do {
        step();
    } while (!m_gameOver);
}

void GameManager::step() {
    const long long stepStart = m_clock->nowMs();

    // Input and the step event come first, so what their handlers change is already there for this
    // step's update and drawing.
    InputManager::getInstance().pollInput();
    broadcastEvent(EventStep(m_stepCount));
    WorldManager& world = WorldManager::getInstance();
    world.update();
    world.drawAll();
    GraphicsManager::getInstance().presentFrame();

    // No catching up after an overrun: a long step is simply followed by the next one. A sleep
    // that overshot shortens the next one instead.
    const long long sleepWanted = m_frameTime - (m_clock->nowMs() - stepStart) - m_sleepAdjustment;
    const long long sleepStart = m_clock->nowMs();
    if (sleepWanted > 0) {
        m_clock->sleepMs(static_cast<int>(sleepWanted));
        // With a wanted sleep of 20 ms that took 23, the adjustment is 3 and the next step sleeps
        // 3 ms less; waking early gives a negative value and a longer sleep.
        m_sleepAdjustment = static_cast<int>(m_clock->nowMs() - sleepStart - sleepWanted);
    } else {
        m_sleepAdjustment = 0;
    }
    ++m_stepCount;
}

} // namespace qv
