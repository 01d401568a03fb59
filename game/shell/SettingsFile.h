#pragma once

#include <string>
#include <vector>

#include <qv/files/PlayerFile.h>

#include "shell/SettingsText.h"

// The player's settings, kept between runs in "settings.txt" beside the best scores (format in
// SettingsText). The file's trust, locking, merging, atomic replace and damaged copies are
// PlayerFile's, as for the best scores; this class adds the settings:
// - reading takes every valid setting even of a damaged or overlong file, the defaults standing
//   for the rest; a file that cannot be read or is refused leaves them all at their defaults;
// - saving writes this copy's settings over the file's and keeps the lines a later version wrote;
// - a save that finds another copy saving is pending (save again later; saveNow at the end).
// Loading writes to the log; saving only reports, in log lines for the caller to write, so that it
// may run on a thread of its own.
class SettingsFile {
public:
    static constexpr const char* defaultFileName = "settings.txt";
    // Far more than the file ever holds; only the lines before it are read of a longer file.
    static constexpr long long maxFileBytes = 64 * 1024;

    struct SaveResult {
        qv::PlayerFile::Outcome outcome = qv::PlayerFile::Outcome::failed;
        // What happened, as lines for the log.
        std::vector<std::string> report;
    };

    explicit SettingsFile(std::string fileName = defaultFileName);

    // The file's settings, the defaults for whatever it does not say validly.
    Settings load();
    // Never waits for the lock (see PlayerFile::save). A retry of a pending save that is still
    // pending reports nothing: the first said it.
    SaveResult save(const Settings& settings);
    // The save of the last chance: waits a little for the lock, then goes without it.
    SaveResult saveNow(const Settings& settings);
    bool isSavePending() const { return m_file.isPending(); }

    const std::string& getFileName() const { return m_file.getPath(); }

private:
    qv::PlayerFile::Update merged(const qv::PlayerFile::Content& current, const Settings& settings) const;
    SaveResult reportOf(const qv::PlayerFile::SaveReport& report, const Settings& settings) const;

    qv::PlayerFile m_file;
    // What a later version wrote, as last read; written back when the file no longer has it.
    std::vector<std::string> m_otherLines;
};
