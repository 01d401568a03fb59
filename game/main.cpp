// Quorvel: a top-down tank shooter drawn as coloured characters on a grid.
#include <cstdlib>
#include <ctime>
#include <iostream>

#include "GameManager.h"
#include "GraphicsManager.h"
#include "LogManager.h"
#include "shell/GameConfiguration.h"
#include "shell/GameController.h"
#include "shell/GameResources.h"

int main() {
    qv::GraphicsManager& graphics = qv::GraphicsManager::getInstance();
    qv::LogManager& log = qv::LogManager::getInstance();
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    configureGraphics();

    qv::GameManager& game = qv::GameManager::getInstance();
    int exitCode = EXIT_SUCCESS;
    if (game.startUp() != 0) {
        log.logMessage("Error starting game manager!");
        // The player may see no window and no log: say why on the terminal too.
        std::cerr << "quorvel: cannot start: " << game.getStartFailure() << "." << std::endl;
        exitCode = EXIT_FAILURE;
    } else {
        setUpWorld();
        log.setFlushEachLine(true);
        loadResources();
        graphics.setBackgroundColor(qv::toSfmlColor(qv::YELLOW));
        new GameController; // joins the world, which deletes it at shut-down
        game.run();
    }
    game.shutDown();
    return exitCode;
}
