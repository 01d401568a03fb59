#pragma once

#include <chrono>
#include <mutex>
#include <string>

#include <qv/files/SaveThread.h>

#include "shell/SettingsFile.h"

// Puts the remembered settings into effect at the start and keeps them as the player changes
// them. The engine tells it of each change (Shortcuts' change listener); the keeper hands the
// settings to a thread of its own (SaveThread), which saves them through SettingsFile and, when another copy
// of the game is saving, retries a moment later, so no frame ever waits on the disk or the lock.
// That thread logs what each save did as it finishes (a save still waiting for the lock says so
// once); going, the keeper makes sure of the last save.
//
//   SettingsKeeper settings(files.settingsFile().string()); // once the window is open
class SettingsKeeper {
public:
    // How long a save that found the file locked waits before it tries again.
    static constexpr std::chrono::milliseconds retryDelay{250};

    explicit SettingsKeeper(const std::string& fileName);
    ~SettingsKeeper();

    SettingsKeeper(const SettingsKeeper&) = delete;
    SettingsKeeper& operator=(const SettingsKeeper&) = delete;

    // The settings as the engine has them now, and putting settings into effect.
    static Settings current();
    static void apply(const Settings& settings);

    // Hands the current settings to the writer when they differ from the last handed over;
    // returns at once.
    void noteChange();
    // Waits until every save handed over is done (or has failed) and logged.
    void waitForWrites();

private:
    // On the writer's thread: saves the newest settings handed over.
    qv::SaveThread::Result saveLatest(bool last);

    SettingsFile m_file;
    Settings m_handedOver;
    std::mutex m_mutex;
    // Guarded by m_mutex: the newest settings handed over.
    Settings m_latest;
    qv::SaveThread m_writer;
};
