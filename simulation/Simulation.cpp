/*
 * Connects the engine's single managers to scripted input, starts the game and advances it step by
 * step. The constructor installs the clock, input and seed source before start-up; the destructor
 * shuts the game down and then detaches them. Starting a level or the title screen first puts an
 * outcome recorder into the world, and runUntilLevelEnds watches its report count. The pilot acts
 * only in step, while chooseLevel presses its own keys and goes straight to runStep.
 */
#include "Simulation.h"

#include <qv/graphics/GraphicsManager.h>
#include <qv/loop/GameManager.h>
#include <qv/loop/InputManager.h>
#include <qv/world/WorldManager.h>

#include "OutcomeRecorder.h"
#include "Pilot.h"
#include "levels/Level.h"
#include "levels/LevelRun.h"
#include "shell/GameConfiguration.h"

Simulation::Simulation(Display display, Timing timing, GameData data) {
    qv::GraphicsManager& graphics = qv::GraphicsManager::getInstance();
    m_wasHeadless = graphics.isHeadless();
    m_formerBackground = graphics.getBackgroundColor();
    graphics.setHeadless(display == Display::none);

    qv::GameManager& game = qv::GameManager::getInstance();
    if (timing == Timing::instant) {
        game.setClock(&m_clock);
    }
    qv::InputManager::getInstance().setInputSource(&m_input);
    // The seed is read when a level asks for it, so setLevelSeed also works after construction.
    // The lambda holds this, so the destructor has to take it out again.
    LevelRun::setSeedSource([this] { return m_levelSeed; });
    if ((data == GameData::load ? startUpGame() : startUpGameWithoutData()) != 0) {
        return;
    }
    m_status = 0;
}

Simulation::~Simulation() {
    qv::GameManager& game = qv::GameManager::getInstance();
    game.shutDown();
    game.setGameOver(false);
    // The clock and the input are members of this object, so the managers must let go of them
    // before it ends.
    game.setClock(nullptr);
    LevelRun::setSeedSource(nullptr);
    qv::InputManager::getInstance().setInputSource(nullptr);
    qv::GraphicsManager& graphics = qv::GraphicsManager::getInstance();
    graphics.setHeadless(m_wasHeadless);
    graphics.setBackgroundColor(m_formerBackground);
}

void Simulation::setPilot(Pilot* pilot) {
    m_pilot = pilot;
    if (pilot == nullptr) {
        // The releases are queued as events, which the game sees on its next step.
        m_input.releaseAll();
    }
}

Level* Simulation::startLevel(int number) {
    recordOutcome();
    return Level::create(number);
}

Level* Simulation::startLevel(int number, std::uint32_t seed) {
    recordOutcome();
    return LevelRun::start(number, seed);
}

GameController* Simulation::startGame() {
    recordOutcome();
    if (m_controller == nullptr) {
        m_controller = new GameController;
    }
    return m_controller;
}

void Simulation::recordOutcome() {
    // Before any level, which removes at its end whatever joined the world after it; not earlier,
    // so a world that a test fills itself holds only what the test put there.
    if (m_outcome == nullptr && m_status == 0) {
        m_outcome = new OutcomeRecorder;
    }
}

int Simulation::chooseLevel(int number, int budget) {
    if (m_controller == nullptr || number < 1 || number > GameInfo::levelCount) {
        return -1;
    }
    // Keys a pilot left down would otherwise stay held while the menu keys are tapped.
    m_input.releaseAll();
    // The screen is checked before each key, so nothing is pressed or run if a level is already
    // showing.
    for (int i = 0; i < budget && !isLevelScreen(m_controller->getScreen()); ++i) {
        pressMenuKeyFor(number);
        runStep();
    }
    return isLevelScreen(m_controller->getScreen()) ? 0 : -1;
}

void Simulation::pressMenuKeyFor(int level) {
    const int cursor = m_controller->getCursor();
    switch (m_controller->getScreen()) {
    case mainMenu:
        // "Level Select" is the first entry.
        m_input.tapKey(cursor == 0 ? sf::Keyboard::Enter : sf::Keyboard::W);
        break;
    case levelSelect:
        // Levels count from 1 and the cursor from 0: for level 3, cursors 0 and 1 press S and
        // cursor 2 presses Enter.
        if (cursor == level - 1) {
            m_input.tapKey(sf::Keyboard::Enter);
        } else {
            m_input.tapKey(cursor < level - 1 ? sf::Keyboard::S : sf::Keyboard::W);
        }
        break;
    default:
        // The help screen has only "Back".
        m_input.tapKey(sf::Keyboard::Enter);
        break;
    }
}

void Simulation::step() {
    if (m_pilot != nullptr) {
        m_pilot->control(m_input);
    }
    runStep();
}

void Simulation::runSteps(int count) {
    for (int i = 0; i < count; ++i) {
        step();
    }
}

void Simulation::runStep() {
    qv::GameManager::getInstance().step();
    ++m_stepsRun;
    // Counted after the step, so a peak that comes and goes within one step is not seen.
    const int count = getObjectCount();
    if (count > m_maxObjectCount) {
        m_maxObjectCount = count;
    }
}

int Simulation::runUntilLevelEnds(int budget) {
    if (m_outcome == nullptr) {
        return 0;
    }
    // Waiting for a change in the count lets earlier levels' reports stay in the recorder. A
    // result equal to budget does not tell a level that ended on the last step from one still
    // running.
    const int reportsBefore = m_outcome->getReportCount();
    int steps = 0;
    while (steps < budget && m_outcome->getReportCount() == reportsBefore) {
        step();
        ++steps;
    }
    return steps;
}

void Simulation::clearOutcome() {
    if (m_outcome != nullptr) {
        m_outcome->clear();
    }
}

int Simulation::getObjectCount() const {
    return qv::WorldManager::getInstance().getObjectCount();
}
