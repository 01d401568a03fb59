#pragma once

#include <filesystem>
#include <string>

// What the program knows about how it was started: where it was started from, where its executable
// lies and the environment variables that say where a user's files belong.
struct LaunchContext {
    std::filesystem::path currentDirectory;
    std::filesystem::path executableDirectory;
    std::string home;
    std::string xdgStateHome;
    std::string xdgDataHome;

    static LaunchContext ofThisProcess();
};

// Where the game reads its data (font, sprites, sounds) and where it writes its log and best scores.
//
// The data folder is the current directory when it holds the data (a build's run folder), else the
// installed data folder beside the executable's, else the executable's own folder. Writes stay in the
// data folder only when the game was started from it, may write there, owns it and no one else may
// write there (no group or other write bit, so not a shared folder of mode 1777); otherwise they go
// to the user's XDG folders, so a launcher's starting directory (often the home folder) is never
// written to.
class FileLocations {
public:
    static FileLocations find(const LaunchContext& context);

    bool hasData() const { return m_hasData; }
    // Empty for the current directory, so the data's paths stay as short as they are written.
    const std::filesystem::path& dataDirectory() const { return m_dataDirectory; }
    std::filesystem::path dataFile(const std::string& name) const { return m_dataDirectory / name; }
    const std::filesystem::path& logDirectory() const { return m_logDirectory; }
    const std::filesystem::path& saveDirectory() const { return m_saveDirectory; }
    std::filesystem::path logFile() const;
    std::filesystem::path gameInfoFile() const;
    // Beside the best scores, under the same rules.
    std::filesystem::path settingsFile() const;
    // The folder of recorded replays, beside the best scores; empty when there is no save folder.
    std::filesystem::path replaysDirectory() const;

    // Creates the log and save folders when missing (the game's own folder private), each whether
    // or not the other could be; false (with the reason of each that failed) when one cannot be
    // made or is not the player's own (OwnedFile).
    bool createWriteDirectories(std::string& reason) const;

private:
    static bool createWriteDirectory(const std::filesystem::path& directory, const char* what,
                                     std::string& reason);

    bool m_hasData = false;
    std::filesystem::path m_dataDirectory;
    std::filesystem::path m_logDirectory;
    std::filesystem::path m_saveDirectory;
};
