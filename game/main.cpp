// Quorvel: a top-down tank shooter drawn as coloured characters on a grid.
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <utility>

#include <qv/core/StandardStreams.h>
#include <qv/graphics/GraphicsManager.h>
#include <qv/loop/GameManager.h>
#include <qv/loop/KeyBindings.h>
#include <qv/loop/PadBindings.h>
#include <qv/replay/ReplayFile.h>

#include "replays/ReplayCheck.h"
#include "replays/ReplayKeeper.h"
#include "replays/ReplayViewer.h"
#include "replays/RunRecorder.h"
#include "shell/CommandLine.h"
#include "shell/FileLocations.h"
#include "shell/GameConfiguration.h"
#include "shell/GameController.h"
#include "shell/KeysFile.h"
#include "shell/SettingsKeeper.h"

namespace {

// The player's keys.txt, beside the settings, in force for what the player presses on the
// keyboard and the pads.
void loadPlayersKeys(const FileLocations& files) {
    if (!files.settingsFile().empty()) {
        KeysFile(KeysFile::besideSettings(files.settingsFile().string()))
            .load(qv::KeyBindings::current(), qv::PadBindings::current());
    }
}

// --play: the replay in the window until its run ends or Backspace stops it; the line --verify
// would print, and its exit code (2 for a refused file).
int watchReplay(const std::string& path, const FileLocations& files) {
    qv::Replay replay;
    const qv::ReplayCodec::Result read = qv::ReplayFile::read(path, replay);
    if (!read.ok()) {
        std::cerr << "quorvel: " << path << ": refused: " << read.reason << std::endl;
        return 2;
    }
    qv::GraphicsManager::getInstance().setFitToDesktop(true);
    qv::GameManager& game = qv::GameManager::getInstance();
    if (startUpGame(files.dataDirectory().string()) != 0) {
        std::cerr << "quorvel: cannot start: " << game.getStartFailure() << "." << std::endl;
        game.shutDown();
        return EXIT_FAILURE;
    }
    int exitCode = 2;
    {
        // The player's volume and window, changed and saved by what the player presses, never by
        // what the replay presses (a replay is heard on the usual keys and its comforts ignored).
        const SettingsKeeper settings(files.settingsFile().string());
        loadPlayersKeys(files);
        ReplayViewer viewer(replay, [&game] { game.setGameOver(); });
        if (!viewer.begin()) {
            std::cerr << "quorvel: " << path << ": refused: level " << replay.level
                      << " does not exist in this game" << std::endl;
        } else {
            game.run();
            const ReplayCheck::Result result = ReplayCheck::judge(replay, viewer.getVerdict());
            std::cout << path << ": " << (viewer.wasStopped() ? std::string("stopped") : result.line) << std::endl;
            exitCode = viewer.wasStopped() || result.verdict == ReplayCheck::Verdict::matched ? 0 : 1;
        }
    }
    game.shutDown();
    return exitCode;
}

} // namespace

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
    if (commandLine.request() == CommandLine::Request::watch) {
        if (commandLine.files().size() != 1) {
            std::cerr << "quorvel: --play needs one replay to show (see 'quorvel --help')" << std::endl;
            return 2;
        }
        const FileLocations files = FileLocations::find(LaunchContext::ofThisProcess());
        configureFiles(files);
        return watchReplay(commandLine.files().front(), files);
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
        loadPlayersKeys(files);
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
