// Quorvel: a top-down tank shooter drawn as coloured characters on a grid.
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <utility>

#include <qv/core/StandardStreams.h>
#include <qv/graphics/GraphicsManager.h>
#include <qv/loop/GameManager.h>

#include "replays/ReplayCheck.h"
#include "replays/ReplayKeeper.h"
#include "replays/RunRecorder.h"
#include "shell/CommandLine.h"
#include "shell/FileLocations.h"
#include "shell/GameConfiguration.h"
#include "shell/GameController.h"
#include "shell/SettingsKeeper.h"

int main(int argc, char** argv) {
    qv::StandardStreams::secure();
    const CommandLine commandLine(argc, argv);
    if (commandLine.request() == CommandLine::Request::verify) {
        if (commandLine.files().empty()) {
            std::cerr << "quorvel: --verify needs the replays to check (see 'quorvel --help')" << std::endl;
            return 2;
        }
        // No window: the replays are played again headless, with the log where the game keeps it.
        const FileLocations files = FileLocations::find(LaunchContext::ofThisProcess());
        configureFiles(files);
        return ReplayCheck::checkFiles(commandLine.files(), files.dataDirectory().string(), std::cout);
    }
    commandLine.warnAboutIgnored(std::cerr);
    if (!commandLine.playsGame()) {
        return commandLine.answer(std::cout);
    }
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    const FileLocations files = FileLocations::find(LaunchContext::ofThisProcess());
    configureFiles(files);
    qv::GraphicsManager::getInstance().setFitToDesktop(true);

    qv::GameManager& game = qv::GameManager::getInstance();
    int exitCode = EXIT_SUCCESS;
    if (startUpGame(files.dataDirectory().string()) == 0) {
        // Put into effect now that the window is open, and saved as they change until the game ends.
        const SettingsKeeper settings(files.settingsFile().string());
        // Every level played is recorded and kept, written off the game's thread.
        ReplayKeeper replays(files.replaysDirectory().string());
        RunRecorder recorder([&replays](qv::Replay&& run) { replays.keepRun(std::move(run)); });
        // Joins the world, which deletes it at shut-down.
        GameController* const controller = new GameController(files.gameInfoFile().string());
        controller->setReplayKeeper(&replays);
        game.run();
        // A level left by quitting is kept as far as it went.
        recorder.finishUnfinished();
        controller->setReplayKeeper(nullptr);
    } else {
        // The player may see no window and no log: say why on the terminal too.
        std::cerr << "quorvel: cannot start: " << game.getStartFailure() << "." << std::endl;
        exitCode = EXIT_FAILURE;
    }
    game.shutDown();
    return exitCode;
}
