#pragma once

#include <filesystem>
#include <string>

// A fresh directory "<prefix>-XXXXXX" under the system's temporary directory that links to the
// game's data ("sprites/", "sounds/" and the font) found in a data directory (none for an empty
// path). The process works in it while the object lives, so what a run writes (the log, best
// scores) never lands beside the game's own files. Afterwards the previous working directory is
// restored and the scratch removed, unless kept.
class ScratchDirectory {
public:
    explicit ScratchDirectory(const std::filesystem::path& dataDirectory,
                              const std::string& prefix = "quorvel-run");
    ~ScratchDirectory();

    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    // False when the directory could not be made; the working directory is then unchanged.
    bool isReady() const { return !m_path.empty(); }
    const std::filesystem::path& getPath() const { return m_path; }
    // Leaves the directory in place afterwards, for a look at what the run wrote.
    void keep() { m_kept = true; }

    // The directory of the running program, where the build puts the game's data.
    static std::filesystem::path programDirectory(const char* argv0);

private:
    std::filesystem::path m_path;
    std::filesystem::path m_previous;
    bool m_kept = false;
};
