/*
 * Builds the game's engine from its process-wide managers, ties its loop to a fake clock and takes
 * it all down again. The managers outlive each HeadlessGame, so the destructor has to undo what
 * the constructor and the steps left in them.
 */
#include "HeadlessGame.h"

#include "GameManager.h"
#include "LogManager.h"
#include "ResourceManager.h"
#include "WorldManager.h"
#include "shell/GameConfiguration.h"
#include "shell/GameResources.h"

namespace qvtest {

HeadlessGame::HeadlessGame(bool loadData) {
    configureGraphics();
    qv::LogManager& log = qv::LogManager::getInstance();
    log.startUp();
    log.setFlushEachLine(true);
    qv::ResourceManager::getInstance().startUp();
    qv::WorldManager::getInstance().startUp();
    setUpWorld();
    if (loadData) {
        loadResources();
    }
    // The game manager is handed the address of a member, so the destructor must take it back.
    qv::GameManager::getInstance().setClock(&m_clock);
}

HeadlessGame::~HeadlessGame() {
    qv::WorldManager::getInstance().shutDown();
    qv::ResourceManager::getInstance().shutDown();
    qv::GameManager::getInstance().setClock(nullptr);
    // The flag lives in the shared manager: left set, it would carry over into the next game of
    // this process.
    qv::GameManager::getInstance().setGameOver(false);
    qv::LogManager::getInstance().shutDown();
}

void HeadlessGame::runSteps(int n) {
    qv::GameManager& game = qv::GameManager::getInstance();
    for (int i = 0; i < n; ++i) {
        game.step();
    }
}

} // namespace qvtest
