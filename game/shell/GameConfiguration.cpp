/*
 * Prepares the files, the window and the world around the engine's start. configureFiles is called
 * on its own beforehand, as the log and font paths must be set by then. startUpGame sets the grid,
 * starts the managers, widens the world and only then loads the data and sets the icon; a failed
 * start returns before the world is touched.
 */
#include "shell/GameConfiguration.h"

#include <iostream>
#include <string>

#include <qv/core/LogManager.h>
#include <qv/graphics/GraphicsManager.h>
#include <qv/loop/GameManager.h>
#include <qv/world/WorldManager.h>

#include "shell/FileLocations.h"
#include "shell/GameIcon.h"
#include "shell/GameResources.h"

namespace {

constexpr int gridColumns = 71;
constexpr int gridRows = 61;
// The window divides evenly into the grid: 497 / 71 = 7 and 915 / 61 = 15 pixels per cell.
constexpr int windowWidthPixels = 497;
constexpr int windowHeightPixels = 915;
// The world reaches past the screen so objects can enter from the sides and from above.
constexpr int extraWorldColumns = 58;
constexpr int extraWorldRows = 30;

} // namespace

void configureFiles(const FileLocations& files) {
    if (!files.hasData()) {
        std::cerr << "quorvel: no game data (font, sprites) in the current folder nor beside the program"
                  << std::endl;
    }
    std::string reason;
    // Reported but not fatal: the start goes on without the folder.
    if (!files.createWriteDirectories(reason)) {
        std::cerr << "quorvel: " << reason << std::endl;
    }
    qv::LogManager::getInstance().setFileName(files.logFile().string());
    qv::GraphicsManager::getInstance().setFontFile(files.dataFile(qv::fontFileName).string());
}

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
    // Takes the present bounds as the screen, so a second call would widen the world again. Bounds
    // of 71 by 61 become 129 by 91.
    world.setWorldBounds(
        qv::Box(qv::Position(0, 0), screen.width + extraWorldColumns, screen.height + extraWorldRows));
    // Half the view's height as the centre puts its top edge at row 0.
    world.centerViewOn(qv::Position(world.getWorldBounds().width / 2, world.getViewBox().height / 2));
}

int startUpGame(const std::string& dataDirectory) {
    if (startUpGameWithoutData() != 0) {
        return -1;
    }
    loadResources(dataDirectory);
    GameIcon::showOnWindow();
    return 0;
}

int startUpGameWithoutData() {
    configureGraphics();
    if (qv::GameManager::getInstance().startUp() != 0) {
        qv::LogManager::getInstance().logMessage("Error starting game manager!");
        return -1;
    }
    setUpWorld();
    qv::LogManager::getInstance().setFlushEachLine(true);
    qv::GraphicsManager::getInstance().setBackgroundColor(qv::toSfmlColor(qv::YELLOW));
    return 0;
}
