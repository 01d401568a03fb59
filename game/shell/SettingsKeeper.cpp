#include "shell/SettingsKeeper.h"

#include <qv/core/LogManager.h>
#include <qv/graphics/GraphicsManager.h>
#include <qv/loop/Shortcuts.h>
#include <qv/resources/ResourceManager.h>

SettingsKeeper::SettingsKeeper(const std::string& fileName) : m_file(fileName) {
    m_handedOver = m_file.load();
    apply(m_handedOver);
    // What the engine made of them (a volume rounded to a step) is what a change is measured against.
    m_handedOver = current();
    m_writer = std::thread([this] { writeLoop(); });
    qv::Shortcuts::setChangeListener([this] { noteChange(); });
}

SettingsKeeper::~SettingsKeeper() {
    qv::Shortcuts::setChangeListener(nullptr);
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    m_writer.join();
}

Settings SettingsKeeper::current() {
    const qv::MasterVolume& volume = qv::ResourceManager::getInstance().getVolume();
    Settings settings;
    settings.fullscreen = qv::GraphicsManager::getInstance().isFullscreen();
    settings.volume = volume.getLevel();
    settings.muted = volume.isMuted();
    return settings;
}

void SettingsKeeper::apply(const Settings& settings) {
    qv::ResourceManager::getInstance().getVolume().set(settings.volume, settings.muted);
    qv::GraphicsManager::getInstance().setFullscreen(settings.fullscreen);
}

void SettingsKeeper::noteChange() {
    const Settings settings = current();
    if (settings == m_handedOver) {
        return;
    }
    m_handedOver = settings;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_latest = settings;
        m_changed = true;
    }
    m_wake.notify_all();
}

void SettingsKeeper::waitForWrites() {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_wake.wait(lock, [this] { return isIdle(); });
}

void SettingsKeeper::writeLoop() {
    std::unique_lock<std::mutex> lock(m_mutex);
    Settings toSave;
    for (;;) {
        const auto woken = [this] { return m_changed || m_stopping; };
        if (m_retrying) {
            m_wake.wait_for(lock, retryDelay, woken);
        } else {
            m_wake.wait(lock, woken);
        }
        // Only the newest settings matter: changes made meanwhile fold into one save.
        if (m_changed) {
            toSave = m_latest;
            m_changed = false;
        } else if (!m_retrying) {
            return; // stopping, nothing left to save
        }
        const bool last = m_stopping;
        m_writing = true;
        lock.unlock();
        const SettingsFile::SaveResult result = last ? m_file.saveNow(toSave) : m_file.save(toSave);
        // Logged as it happens, so a line follows the change it saved rather than the next one.
        for (const std::string& line : result.report) {
            qv::LogManager::getInstance().logMessage("%s", line.c_str());
        }
        lock.lock();
        m_writing = false;
        m_retrying = result.outcome == qv::PlayerFile::Outcome::pending;
        m_wake.notify_all();
        if (last) {
            m_retrying = false;
            return;
        }
    }
}
