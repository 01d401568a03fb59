#include "HeadlessGame.h"

#include <fstream>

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
    qv::GameManager::getInstance().setClock(&m_clock);
}

HeadlessGame::~HeadlessGame() {
    qv::WorldManager::getInstance().shutDown();
    qv::ResourceManager::getInstance().shutDown();
    qv::GameManager::getInstance().setClock(nullptr);
    qv::GameManager::getInstance().setGameOver(false);
    qv::LogManager::getInstance().shutDown();
}

void HeadlessGame::runSteps(int n) {
    qv::GameManager& game = qv::GameManager::getInstance();
    for (int i = 0; i < n; ++i) {
        game.step();
    }
}

std::vector<std::string> HeadlessGame::logMessages(const std::string& logFile) {
    std::vector<std::string> messages;
    std::ifstream file(logFile);
    std::string line;
    while (std::getline(file, line)) {
        // "HH:MM:SS step message": the message starts after the second space.
        const size_t first = line.find(' ');
        const size_t second = first == std::string::npos ? first : line.find(' ', first + 1);
        messages.push_back(second == std::string::npos ? line : line.substr(second + 1));
    }
    return messages;
}

bool HeadlessGame::logContains(const std::string& text, const std::string& logFile) {
    for (const std::string& message : logMessages(logFile)) {
        if (message.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

} // namespace qvtest
