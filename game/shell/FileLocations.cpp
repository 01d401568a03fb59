#include "shell/FileLocations.h"

#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

#include <qv/core/Constants.h>
#include <qv/files/OwnedFile.h>

#include "shell/GameInfo.h"
#include "shell/SettingsFile.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* applicationFolder = "quorvel";
constexpr const char* spriteFolder = "sprites";

#ifndef QV_DATA_FROM_BINARY
#define QV_DATA_FROM_BINARY "../share/quorvel"
#endif

std::string environmentValue(const char* name) {
    const char* const value = std::getenv(name);
    return value != nullptr ? value : "";
}

std::string homeOfUser() {
    const std::string home = environmentValue("HOME");
    if (!home.empty()) {
        return home;
    }
    const passwd* const entry = getpwuid(getuid());
    return entry != nullptr && entry->pw_dir != nullptr ? entry->pw_dir : "";
}

// Any entry named like the font counts, even one that cannot be read: a damaged folder is refused
// with its reason when the game reads it, instead of being passed over silently for another one.
bool holdsData(const fs::path& directory) {
    std::error_code error;
    return !directory.empty() && fs::symlink_status(directory / qv::fontFileName, error).type() != fs::file_type::not_found &&
           fs::is_directory(directory / spriteFolder, error);
}

// Only the player's own folder, and one no one else may write into (a shared folder of mode 1777,
// a group's): there another user could plant a file under a name the game uses and make every
// save of the run fail, or a link where the log goes.
bool isPlayersWritableDirectory(const fs::path& directory) {
    std::string ignored;
    struct stat status {};
    return access(directory.c_str(), W_OK | X_OK) == 0 &&
           qv::OwnedFile::checkFolder(directory.string(), ignored) &&
           ::stat(directory.c_str(), &status) == 0 && (status.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// An XDG base folder: the variable when it holds an absolute path (relative ones are to be ignored),
// else the given folder under the home folder.
fs::path userFolder(const std::string& variable, const std::string& home, const char* underHome) {
    const fs::path configured(variable);
    if (configured.is_absolute()) {
        return configured / applicationFolder;
    }
    if (home.empty()) {
        return {};
    }
    return fs::path(home) / underHome / applicationFolder;
}

} // namespace

LaunchContext LaunchContext::ofThisProcess() {
    LaunchContext context;
    std::error_code error;
    context.currentDirectory = fs::current_path(error);
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    if (!error) {
        context.executableDirectory = executable.parent_path();
    }
    context.home = homeOfUser();
    context.xdgStateHome = environmentValue("XDG_STATE_HOME");
    context.xdgDataHome = environmentValue("XDG_DATA_HOME");
    return context;
}

FileLocations FileLocations::find(const LaunchContext& context) {
    FileLocations locations;
    const std::vector<fs::path> candidates = {
        context.currentDirectory,
        context.executableDirectory.empty() ? fs::path()
                                            : (context.executableDirectory / QV_DATA_FROM_BINARY).lexically_normal(),
        context.executableDirectory,
    };
    // Without data anywhere the current directory stays the data folder, and the reads fail there.
    bool dataInCurrentDirectory = true;
    for (const fs::path& candidate : candidates) {
        if (holdsData(candidate)) {
            locations.m_hasData = true;
            dataInCurrentDirectory = candidate == context.currentDirectory;
            locations.m_dataDirectory = dataInCurrentDirectory ? fs::path() : candidate;
            break;
        }
    }
    if (locations.m_hasData && dataInCurrentDirectory && isPlayersWritableDirectory(context.currentDirectory)) {
        locations.m_logDirectory = context.currentDirectory;
        locations.m_saveDirectory = context.currentDirectory;
    } else {
        locations.m_logDirectory = userFolder(context.xdgStateHome, context.home, ".local/state");
        locations.m_saveDirectory = userFolder(context.xdgDataHome, context.home, ".local/share");
    }
    return locations;
}

fs::path FileLocations::logFile() const {
    return m_logDirectory.empty() ? fs::path() : m_logDirectory / qv::logFileName;
}

fs::path FileLocations::gameInfoFile() const {
    return m_saveDirectory.empty() ? fs::path() : m_saveDirectory / GameInfo::defaultFileName;
}

fs::path FileLocations::settingsFile() const {
    return m_saveDirectory.empty() ? fs::path() : m_saveDirectory / SettingsFile::defaultFileName;
}

fs::path FileLocations::replaysDirectory() const {
    return m_saveDirectory.empty() ? fs::path() : m_saveDirectory / "replays";
}

// The folders above are the user's to arrange; the game's own folder must be the player's.
bool FileLocations::createWriteDirectory(const fs::path& directory, const char* what, std::string& reason) {
    if (directory.empty()) {
        reason = std::string("no home folder to keep the ") + what + " in";
        return false;
    }
    std::error_code error;
    fs::create_directories(directory.parent_path(), error);
    std::string problem;
    if (error || !qv::OwnedFile::createFolder(directory.string(), problem)) {
        reason = "cannot use " + directory.string() + " for the " + what + ": " +
                 (error ? error.message() : problem);
        return false;
    }
    return true;
}

bool FileLocations::createWriteDirectories(std::string& reason) const {
    // Each on its own: a log that cannot be kept is no reason to lose the best scores.
    std::string logReason;
    std::string saveReason;
    const bool logMade = createWriteDirectory(m_logDirectory, "log", logReason);
    const bool saveMade = m_saveDirectory == m_logDirectory
                              ? logMade
                              : createWriteDirectory(m_saveDirectory, "best scores and settings", saveReason);
    reason = logReason + (logReason.empty() || saveReason.empty() ? "" : "; ") + saveReason;
    return logMade && saveMade;
}
