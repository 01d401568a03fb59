/*
 * Streams one music file through sf::Music once CheckedSoundFile has accepted it. loadMusic opens
 * the file under a local owner, has it checked, hands it to the player and only then moves it into
 * m_file, because the player goes on reading from it. m_stream stays null until a checked file
 * meets an audio device, so play, stop and isPlaying test it first.
 */
#include <qv/resources/Music.h>

#include <qv/core/Constants.h>
#include <qv/core/LogManager.h>
#include <qv/resources/AudioDevice.h>
#include <qv/resources/CheckedSoundFile.h>

namespace qv {

namespace {

// The check's decoder lets go of the stream before the player takes it.
bool claimsHold(RegularFileStream& file, std::string& reason) {
    CheckedSoundFile check;
    const bool holds = check.open(file, Music::maxSamples);
    reason = check.getFailure();
    return holds;
}

} // namespace

Music::Music() = default;

int Music::loadMusic(const std::string& filename) {
    auto file = std::make_unique<RegularFileStream>();
    std::string refused;
    bool opened = file->open(filename, maxMusicFileBytes) && claimsHold(*file, refused);
    if (opened && AudioDevice::isAvailable()) {
        if (!m_stream) {
            m_stream = std::make_unique<sf::Music>();
        }
        opened = m_stream->openFromStream(*file);
    }
    if (!opened) {
        LogManager& log = LogManager::getInstance();
        log.logMessage("Music::loadMusic(): Error! Failed to load music from file \"%s\"", filename.c_str());
        // The stream's own failure goes before the check's. When both are empty, as when only the
        // player refused the file, the general line above is all that is logged.
        const std::string& reason = file->getFailure().empty() ? refused : file->getFailure();
        if (!reason.empty()) {
            log.logMessage("Music::loadMusic(): Error! \"%s\" %s.", filename.c_str(), reason.c_str());
        }
        return -1;
    }
    // A failed open has already let go of the previous file, a good one has replaced it.
    m_file = std::move(file);
    return 0;
}

void Music::play(bool loop) {
    m_loopOn = loop;
    if (m_stream) {
        m_stream->setLoop(loop);
        m_stream->play();
    }
}

void Music::stop() {
    m_loopOn = false;
    if (m_stream) {
        m_stream->stop();
    }
}

bool Music::isPlaying() const {
    return m_stream && m_stream->getStatus() == sf::SoundSource::Playing;
}

} // namespace qv
