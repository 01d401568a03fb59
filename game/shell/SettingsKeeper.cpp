#include "shell/SettingsKeeper.h"

#include <qv/core/LogManager.h>
#include <qv/graphics/GraphicsManager.h>
#include <qv/graphics/Palette.h>
#include <qv/loop/Shortcuts.h>
#include <qv/resources/ResourceManager.h>

SettingsKeeper::SettingsKeeper(const std::string& fileName)
    : m_file(fileName), m_writer([this](bool last) { return saveLatest(last); }, retryDelay) {
    m_handedOver = m_file.load();
    apply(m_handedOver);
    // What the engine made of them (a volume rounded to a step) is what a change is measured against.
    m_handedOver = current();
    qv::Shortcuts::setChangeListener([this] { noteChange(); });
}

SettingsKeeper::~SettingsKeeper() {
    // The writer, destroyed first of the members, makes sure of the last save.
    qv::Shortcuts::setChangeListener(nullptr);
}

Settings SettingsKeeper::current() {
    const qv::MasterVolume& volume = qv::ResourceManager::getInstance().getVolume();
    Settings settings;
    settings.fullscreen = qv::GraphicsManager::getInstance().isFullscreen();
    settings.volume = volume.getLevel();
    settings.muted = volume.isMuted();
    settings.palette = qv::GraphicsManager::getInstance().getPalette().getName();
    return settings;
}

void SettingsKeeper::apply(const Settings& settings) {
    qv::ResourceManager::getInstance().getVolume().set(settings.volume, settings.muted);
    qv::GraphicsManager& graphics = qv::GraphicsManager::getInstance();
    // The file's reading took only the names of palettes there are.
    if (const qv::Palette* const palette = qv::Palette::named(settings.palette)) {
        graphics.setPalette(*palette);
    }
    graphics.setFullscreen(settings.fullscreen);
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
    }
    m_writer.request();
}

void SettingsKeeper::waitForWrites() {
    m_writer.waitUntilIdle();
}

qv::SaveThread::Result SettingsKeeper::saveLatest(bool last) {
    // Only the newest settings matter: changes made meanwhile fold into one save.
    Settings toSave;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        toSave = m_latest;
    }
    const SettingsFile::SaveResult result = last ? m_file.saveNow(toSave) : m_file.save(toSave);
    // Logged as it happens, so a line follows the change it saved rather than the next one.
    for (const std::string& line : result.report) {
        qv::LogManager::getInstance().logMessage("%s", line.c_str());
    }
    return result.outcome == qv::PlayerFile::Outcome::pending ? qv::SaveThread::Result::retry
                                                              : qv::SaveThread::Result::done;
}
