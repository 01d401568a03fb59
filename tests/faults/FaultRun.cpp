/*
 * Sets up a scratch folder for a run of the game and counts how the run ended. A GameDirectory
 * must be built before the game is launched and outlive the log checks, because gameLogHas() looks
 * the log up relative to the current folder. The folder stays on disk afterwards.
 */
#include "FaultRun.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <qv/core/Constants.h>

#include "LogLines.h"
#include "TestPaths.h"

namespace qvtest {

namespace fs = std::filesystem;

namespace {

// Links file by file into a real folder; one link to the whole folder would let a swapped file
// land in the built data.
void linkEntries(const fs::path& from, const fs::path& to) {
    fs::create_directory(to);
    for (const fs::directory_entry& entry : fs::directory_iterator(from)) {
        fs::create_symlink(entry.path(), to / entry.path().filename());
    }
}

} // namespace

GameDirectory::GameDirectory(const std::string& name) : m_previous(fs::current_path().string()) {
    std::error_code ignored;
    // Removes leftover links themselves, not the files they lead to.
    fs::remove_all(name, ignored);
    fs::create_directory(name);
    const fs::path runtime(runtimeDir());
    fs::create_symlink(runtime / "qv-font.ttf", fs::path(name) / "qv-font.ttf");
    linkEntries(runtime / "sprites", fs::path(name) / "sprites");
    linkEntries(runtime / "sounds", fs::path(name) / "sounds");
    fs::current_path(name);
}

GameDirectory::~GameDirectory() {
    std::error_code ignored;
    fs::current_path(m_previous, ignored);
}

void FaultTally::countEnd(GameProcess& game, int exitCode) {
    ++cases;
    // Exit code -1 covers both a death by signal and a timeout; wasKilled() tells them apart.
    if (exitCode == -1 && game.wasKilled()) {
        ++crashes;
    } else if (exitCode == -1) {
        ++hangs;
        game.sendSignal(SIGKILL);
        game.waitForExit(5000);
    }
}

void FaultTally::print(const char* what) const {
    std::printf("fault tally (%s): %d cases, %d crashes, %d hangs, %d records lost\n", what, cases, crashes, hangs,
                recordsLost);
}

std::string saverPath() {
    const char* const staged = std::getenv("QV_TEST_SAVER");
    // An empty variable counts as unset.
    return staged != nullptr && *staged != '\0' ? staged : QV_SAVER_PATH;
}

bool gameLogHas(const std::string& text) {
    // The log itself may be what is being made odd; only a regular one is read.
    std::error_code error;
    return fs::is_regular_file(qv::logFileName, error) && LogLines::contains(text);
}

} // namespace qvtest
