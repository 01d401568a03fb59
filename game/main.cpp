// Quorvel: a top-down tank shooter drawn as coloured characters on a grid.
#include <cstdlib>
#include <ctime>

#include "GameManager.h"
#include "GameResources.h"
#include "GraphicsManager.h"
#include "LogManager.h"
#include "WorldManager.h"

namespace {

constexpr int gridColumns = 71;
constexpr int gridRows = 61;
constexpr int windowWidthPixels = 497;
constexpr int windowHeightPixels = 915;
// The world extends beyond the screen so objects can enter from the sides and from above.
constexpr int extraWorldColumns = 58;
constexpr int extraWorldRows = 30;

void configureGraphics() {
    qv::GraphicsManager& graphics = qv::GraphicsManager::getInstance();
    graphics.setColumns(gridColumns);
    graphics.setRows(gridRows);
    graphics.setWidthPixels(windowWidthPixels);
    graphics.setHeightPixels(windowHeightPixels);
}

void setUpWorld() {
    qv::WorldManager& world = qv::WorldManager::getInstance();
    const qv::Box screen = world.getWorldBounds();
    world.setWorldBounds(
        qv::Box(qv::Position(0, 0), screen.width + extraWorldColumns, screen.height + extraWorldRows));
    // Horizontally centred, at the top of the world.
    world.centerViewOn(qv::Position(world.getWorldBounds().width / 2, world.getViewBox().height / 2));
}

} // namespace

int main() {
    qv::GraphicsManager::getInstance();
    qv::LogManager& log = qv::LogManager::getInstance();
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    configureGraphics();

    qv::GameManager& game = qv::GameManager::getInstance();
    if (game.startUp() != 0) {
        log.logMessage("Error starting game manager!");
    } else {
        setUpWorld();
        log.setFlushEachLine(true);
        loadResources();
        qv::GraphicsManager::getInstance().setBackgroundColor(qv::toSfmlColor(qv::YELLOW));
        game.run();
    }
    game.shutDown();
    return 0;
}
