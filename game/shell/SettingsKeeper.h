#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "shell/SettingsFile.h"

// Puts the remembered settings into effect at the start and keeps them as the player changes
// them. The engine tells it of each change (Shortcuts' change listener); the keeper hands the
// settings to a thread of its own, which saves them through SettingsFile and, when another copy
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
    void writeLoop();
    bool isIdle() const { return !m_changed && !m_writing && !m_retrying; }

    SettingsFile m_file;
    Settings m_handedOver;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    // Guarded by m_mutex: the newest settings to save and the writer's state.
    Settings m_latest;
    bool m_changed = false;
    bool m_writing = false;
    bool m_retrying = false;
    bool m_stopping = false;
    std::thread m_writer;
};
